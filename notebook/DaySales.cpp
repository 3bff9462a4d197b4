#include "notebook/DaySales.h"

#include <bitset>

#include "notebook/SaleLineRules.h"
#include "platform/CheckedMath.h"
#include "platform/Exception.h"

DaySales MakeDaySales(float dailyTarget, const Goods& goods, RandomGenerator& random) {
    if (goods.Count > Goods::Capacity) throw EListError(ListIndexErrorMessage(goods.Count));
    // One bit a goods item: a day clears a few hundred bytes, not a flag a goods item.
    std::bitset<Goods::Capacity> drawn;
    DaySales day;
    std::int32_t taken = 0;
    while (taken < goods.Count) {
        const std::int32_t item = random.Draw(goods.Count);
        if (drawn[item]) continue;
        drawn[item] = true;
        // The name is read only once the line is taken: its place in a long list is asked
        // for now, while the price and the draws are worked out.
        __builtin_prefetch(&goods.Names[item]);
        const double price = goods.Prices[item];
        const std::int32_t quantity = random.Draw(QuantityLimit(price, dailyTarget)) + 1;
        const double unitPrice = UnitPrice(price, quantity);
        const double lineSum = CheckedResult(quantity * unitPrice);
        if (lineSum + day.Total > dailyTarget && random.Draw(10) < 5) break;
        day.Total += WholeCents(unitPrice, quantity);
        day.Lines.push_back({goods.Names[item], quantity, unitPrice, lineSum});
        ++taken;
        if (day.Total > dailyTarget) break;
    }
    return day;
}
