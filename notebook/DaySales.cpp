#include "notebook/DaySales.h"

#include <bitset>

#include "notebook/SaleLineRules.h"
#include "platform/CheckedMath.h"
#include "platform/Exception.h"

namespace {

// A line takes two draws, its goods item's and its quantity's. In a long list the price and
// name of a drawn item are seldom in the cache: those of the item drawn this many lines on are
// asked for while the line in hand is worked out, so that they are there when it is drawn.
constexpr unsigned LinesAhead = 4;
static_assert(2 * LinesAhead < RandomGenerator::Lookahead);

}  // namespace

DaySales MakeDaySales(float dailyTarget, const Goods& goods, RandomGenerator& random) {
    if (goods.Count > Goods::Capacity) throw EListError(ListIndexErrorMessage(goods.Count));
    // One bit a goods item: a day clears a few hundred bytes, not a flag a goods item.
    std::bitset<Goods::Capacity> drawn;
    DaySales day;
    std::int32_t taken = 0;
    while (taken < goods.Count) {
        const std::int32_t coming = random.Peek(2 * LinesAhead) % goods.Count;
        __builtin_prefetch(&goods.Prices[coming]);
        __builtin_prefetch(&goods.Names[coming]);
        const std::int32_t item = random.Draw(goods.Count);
        if (drawn[item]) continue;
        drawn[item] = true;
        const double price = goods.Prices[item];
        const std::int32_t quantity = random.Draw(QuantityLimit(price, dailyTarget)) + 1;
        const double unitPrice = UnitPrice(price, quantity);
        const double lineSum = CheckedResult(quantity * unitPrice);
        if (lineSum + day.Total > dailyTarget && random.Draw(10) < 5) break;
        day.Total += WholeCents(unitPrice, quantity);
        const std::string& name = goods.Names[item];
        // The name's bytes are first read when the day's lines are put into cells: asked for
        // now, they come while the rest of the day is drawn.
        __builtin_prefetch(name.data());
        __builtin_prefetch(name.data() + name.size());
        day.Lines.push_back({name, quantity, unitPrice, lineSum});
        ++taken;
        if (day.Total > dailyTarget) break;
    }
    return day;
}
