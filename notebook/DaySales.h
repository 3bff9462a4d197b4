#pragma once

#include <vector>

#include "goods/Goods.h"
#include "notebook/SaleLine.h"
#include "platform/Random.h"

// The sales of one trading day: its lines in the order they were drawn, and its total.
struct DaySales {
    std::vector<SaleLine> Lines;
    double Total = 0;
};

// Draws goods lines for one trading day until their total passes `dailyTarget`, every goods item
// at most once. A line that would pass the target is taken on a coin draw; refused, it ends the
// day below the target. The day also ends when every goods item has been taken. Raises the
// arithmetic errors of the line rules (SaleLineRules.h), and EListError for a goods list whose
// Count is beyond its capacity.
DaySales MakeDaySales(float dailyTarget, const Goods& goods, RandomGenerator& random);
