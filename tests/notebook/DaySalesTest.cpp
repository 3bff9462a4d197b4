/*
 * Builds goods lists, draws days of sales from them with seeded generators and checks the result.
 * Since the draws differ by seed, one helper checks rules that hold for any day, and the other
 * tests use lists so narrow that the outcome is known: no goods, one dear item, or a target too
 * high to matter. Further tests count the values taken from the generator, and check the errors
 * raised by bad prices, bad targets and an oversized list. The generator is passed by reference,
 * so days drawn one after another continue a single sequence.
 */
#include "notebook/DaySales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "notebook/SaleLineRules.h"
#include "platform/Exception.h"
#include "tests/notebook/FaultCase.h"

namespace {

constexpr std::array<std::uint32_t, 6> Seeds = {1, 2, 3, 42, 777, 20050922};
// This is 20000 / 18.6 to two decimals: a sum of 20000 spread over 31 days at a share of 0.6.
constexpr float DailyTarget = 1075.27f;

// Count doubles as the write index, beginning at the 0 of a new list. The items must fit into
// Goods::Capacity, as nothing here checks it.
std::unique_ptr<Goods> MakeGoods(const std::vector<std::pair<std::string, double>>& items) {
    auto list = std::make_unique<Goods>();
    for (const auto& [name, price] : items) {
        list->Names[list->Count] = name;
        list->Prices[list->Count] = price;
        ++list->Count;
    }
    return list;
}

RandomGenerator SeededWith(std::uint32_t seed) {
    RandomGenerator random;
    random.Seed(seed);
    return random;
}

// What holds for every day, whatever the draws: each goods item at most once, the line rules,
// a total in whole cents of the lines, and no line after the one that passed the target.
void ExpectSoundDay(const DaySales& day, const Goods& list, float dailyTarget) {
    // Keyed by name, so the goods lists given to this helper need distinct names: of two equal
    // ones just the last price would be kept. The transparent comparison lets find take the line's
    // name as it is.
    std::map<std::string, double, std::less<>> prices;
    for (std::int32_t i = 0; i < list.Count; ++i)
        prices[list.Names[i]] = list.Prices[i];
    std::set<std::string> listed;
    double total = 0;
    for (std::size_t i = 0; i < day.Lines.size(); ++i) {
        const SaleLine& line = day.Lines[i];
        SCOPED_TRACE("line " + std::to_string(i) + " " + std::string(line.Name));
        const auto listedPrice = prices.find(line.Name);
        // Guards the use of the iterator below. It leaves this helper only, so the caller goes on
        // with its next day.
        ASSERT_NE(listedPrice, prices.end());
        EXPECT_TRUE(listed.emplace(line.Name).second) << "listed twice";
        // At this point total covers just the lines before this one. The line that passes the
        // target is thus allowed, and the one after it is not.
        EXPECT_LE(total, dailyTarget) << "a line after the target was passed";
        const double price = listedPrice->second;
        EXPECT_GE(line.Quantity, 1);
        // The limit is used by its absolute value and raised to at least 1, so an item whose limit
        // works out at 0 may still be sold as one unit.
        EXPECT_LE(line.Quantity, std::max(1, std::abs(QuantityLimit(price, dailyTarget))));
        EXPECT_EQ(line.UnitPrice, UnitPrice(price, line.Quantity));
        EXPECT_EQ(line.Sum, line.Quantity * line.UnitPrice);
        // Added in line order because the comparison after the loop is exact, and a floating point
        // sum can depend on its order.
        total += WholeCents(line.UnitPrice, line.Quantity);
    }
    EXPECT_EQ(day.Total, total);
}

TEST(DaySalesTest, EveryDayIsSound) {
    std::vector<std::pair<std::string, double>> items;
    // The prices lie on both sides of the target: 1000 is just below 1075.27 and 5000 far above
    // it.
    for (double price : {0.3, 1.3, 10.0, 99.9, 100.0, 250.0, 1000.0, 5000.0, 12.75, 3.0}) {
        items.emplace_back("goods " + std::to_string(items.size()), price);
    }
    const auto list = MakeGoods(items);
    for (std::uint32_t seed : Seeds) {
        SCOPED_TRACE(seed);
        RandomGenerator random = SeededWith(seed);
        // The generator is not seeded again between days, so each seed gives 20 days from one
        // running sequence.
        for (int day = 0; day < 20; ++day) {
            ExpectSoundDay(MakeDaySales(DailyTarget, *list, random), *list, DailyTarget);
        }
    }
}

TEST(DaySalesTest, EmptyGoodsListSellsNothing) {
    const auto list = MakeGoods({});
    RandomGenerator random = SeededWith(1);
    const DaySales day = MakeDaySales(DailyTarget, *list, random);
    EXPECT_TRUE(day.Lines.empty());
    EXPECT_EQ(day.Total, 0);
}

// The single line already passes the target, so a coin decides whether the day has it or stays
// empty. An item is not sold twice in a day, hence never two lines.
TEST(DaySalesTest, ItemDearerThanTheTargetIsOneLineOrNone) {
    const auto list = MakeGoods({{"dear", 5000}});
    for (std::uint32_t seed : Seeds) {
        SCOPED_TRACE(seed);
        RandomGenerator random = SeededWith(seed);
        for (int i = 0; i < 20; ++i) {
            const DaySales day = MakeDaySales(DailyTarget, *list, random);
            if (day.Lines.empty()) {
                EXPECT_EQ(day.Total, 0);
                continue;
            }
            ASSERT_EQ(day.Lines.size(), 1u);
            const SaleLine& line = day.Lines[0];
            EXPECT_EQ(line.Name, "dear");
            EXPECT_TRUE(line.Quantity == 1 || line.Quantity == 2) << line.Quantity;
            EXPECT_EQ(line.UnitPrice, 5000);
            EXPECT_EQ(line.Sum, 5000.0 * line.Quantity);
            EXPECT_EQ(day.Total, 5000.0 * line.Quantity);
        }
    }
}

TEST(DaySalesTest, WithAHighTargetEveryItemIsSoldOnce) {
    std::vector<std::pair<std::string, double>> items;
    for (int i = 0; i < 40; ++i)
        items.emplace_back("item " + std::to_string(i), 1.0);
    // An item with an empty name must be sold like the others.
    items.emplace_back("", 2.0);
    const auto list = MakeGoods(items);
    for (std::uint32_t seed : Seeds) {
        SCOPED_TRACE(seed);
        RandomGenerator random = SeededWith(seed);
        // The target is far out of reach, so the day ends when the goods run out. Comparing
        // multisets catches a missing item as well as a repeated one, whatever the order of the
        // lines.
        const DaySales day = MakeDaySales(1e6f, *list, random);
        std::multiset<std::string> names;
        for (const SaleLine& line : day.Lines)
            names.emplace(line.Name);
        EXPECT_EQ(names, std::multiset<std::string>(list->Names.begin(),
                                                    list->Names.begin() + list->Count));
    }
}

// How many values a day takes from the generator: the coin is drawn only for a line that
// would pass the target.
TEST(DaySalesTest, CoinIsDrawnOnlyForALineThatWouldPassTheTarget) {
    const struct {
        const char* name;
        double price;
        int draws;  // the item, its quantity and, when the line would pass the target, the coin
    } cases[] = {{"cheap item", 10, 2}, {"dear item", 5000, 3}};
    for (const auto& c : cases) {
        const auto list = MakeGoods({{c.name, c.price}});
        for (std::uint32_t seed : Seeds) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            RandomGenerator random = SeededWith(seed);
            // A copy of the generator is moved on by the expected number of draws. If the day took
            // one value more or less, the two sequences would be out of step and their next values
            // would differ.
            RandomGenerator expected = random;
            MakeDaySales(DailyTarget, *list, random);
            for (int i = 0; i < c.draws; ++i)
                expected.Next();
            EXPECT_EQ(random.Next(), expected.Next());
        }
    }
}

TEST(DaySalesTest, ArithmeticFaultsRaiseTheirErrors) {
    // The first three rows keep the price at 10 and vary the target; the last three keep the
    // target and vary the price. The negative target is about -1075.27.
    const FaultCase cases[] = {
        {"daily target 1", 10, 1.0f, typeid(EZeroDivide), "Floating point division by zero"},
        {"daily target 0", 10, 0.0f, typeid(EZeroDivide), "Floating point division by zero"},
        {"daily target below 0", 10, -20000.0f / 18.6f, typeid(EInvalidOp),
         "Invalid floating point operation"},
        {"price + 0.0001 is 0", -0.0001, DailyTarget, typeid(EZeroDivide),
         "Floating point division by zero"},
        {"price + 0.0001 below 0", -3, DailyTarget, typeid(EInvalidOp),
         "Invalid floating point operation"},
        {"price 0 and 5 units or more", 0, DailyTarget, typeid(EZeroDivide),
         "Floating point division by zero"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fifty items of the price: with a price of 0, some line soon has 5 units or more.
        std::vector<std::pair<std::string, double>> items;
        for (int i = 0; i < 50; ++i)
            items.emplace_back("item " + std::to_string(i), c.price);
        const auto list = MakeGoods(items);
        RandomGenerator random = SeededWith(1);
        try {
            MakeDaySales(c.dailyTarget, *list, random);
            // Records the miss and lets the remaining rows run, where FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // The error is caught by its base class, but typeid gives the class that was thrown,
            // so another error with the same text does not pass.
            EXPECT_EQ(typeid(e), c.error);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(DaySalesTest, CountBeyondTheCapacityIsRefused) {
    auto list = std::make_unique<Goods>();
    // Only Count is raised; no entry is filled. One above the capacity is the smallest count that
    // would reach past the last entry.
    list->Count = Goods::Capacity + 1;
    RandomGenerator random = SeededWith(1);
    EXPECT_THROW(MakeDaySales(DailyTarget, *list, random), EListError);
}

}  // namespace
