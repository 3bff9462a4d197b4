/*
 * Exercises automation objects from the client's side: an OleObject handle reaches members by name
 * on small servers written here. Requests end in a server's Get, Put or Call, and failures come
 * back as exceptions whose messages are mostly compared word for word. Some tests create their
 * server through a registered class name, others wrap one they made directly. Lifetimes are
 * checked as well as values, so an extra owning handle kept in a test can change its outcome.
 */
#include "automation/OleObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "automation/Members.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "tests/support/SeamGuards.h"

namespace {

// A small server: a running total that "Add"(n) or "Add"(n, times) grows, a "Label", and a
// read-only "Count" of the additions.
class Tally : public Dispatch {
public:
    enum class Member { Total, Add, Label, Count };
    static constexpr MemberTable<Member, 4> members{{
        {"Total", Member::Total},
        {"Add", Member::Add},
        {"Label", Member::Label},
        {"Count", Member::Count},
    }};

    // Get and Call hand over to each other without looping: Get passes on Add alone, and Call
    // sends back whatever is not Add. Reading Add as a property therefore reaches Call with no
    // arguments and fails its count check there.
    Variant Get(std::string_view name, VariantArgs args) override {
        CheckArgumentCount(name, args, 0, 0);
        switch (FindMember(members, name)) {
            case Member::Total:
                return total;
            case Member::Label:
                return label;
            case Member::Count:
                return count;
            case Member::Add:
                break;
        }
        return Call(name, args);
    }

    // The name is looked up before the arguments are counted, so an unknown member is reported as
    // such first. Whatever is neither Total nor Label ends as read-only, Add included. Position 0
    // stands for the value being put, which makes a mismatch speak of "the value put into" the
    // member and not of a numbered parameter.
    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        Member member = FindMember(members, name);
        CheckArgumentCount(name, args, 0, 0);
        if (member == Member::Total) {
            total = ArgumentAs<std::int32_t>(name, 0, value);
        } else if (member == Member::Label) {
            label = ArgumentAs<std::string>(name, 0, value);
        } else {
            RaiseReadOnly(name);
        }
    }

    // Both arguments are converted before `total` or `count` changes, so one that cannot be
    // converted leaves the tally as it was.
    Variant Call(std::string_view name, VariantArgs args) override {
        if (FindMember(members, name) != Member::Add) return Get(name, args);
        CheckArgumentCount(name, args, 1, 2);
        double amount = ArgumentAs<double>(name, 1, args[0]);
        std::int32_t times = args.size() > 1 ? ArgumentAs<std::int32_t>(name, 2, args[1]) : 1;
        // The fraction is dropped after multiplying, not before: 2.5 taken twice adds 5, while 2.5
        // taken once adds 2.
        total += std::int32_t(amount * times);
        ++count;
        return total;
    }

    std::int32_t total = 0;
    std::int32_t count = 0;
    std::string label;
};

// A server with a "Child" it holds, given without a handle of its own while `givesHeld` is set,
// and through Get always.
class Parent : public Dispatch {
public:
    Variant Get(std::string_view name, VariantArgs args) override {
        // Counted ahead of the checks, so refused reads count too. The tests use it to tell
        // whether Get was asked at all.
        ++gets;
        if (!SameMemberName(name, "Child")) RaiseUnknownMember(name);
        CheckArgumentCount(name, args, 0, 0);
        return child;
    }
    Dispatch* HeldObject(std::string_view name, VariantArgs args) override {
        // The name is compared exactly here, while Get ignores case. "CHILD", a request with
        // arguments or an empty `child` thus gives null, and the client turns to Get. The pointer
        // carries no ownership, so a client that wants to keep the object must take a handle of
        // its own.
        return givesHeld && name == "Child" && args.empty() ? child.get() : nullptr;
    }
    void Put(std::string_view name, VariantArgs, const Variant&) override { RaiseReadOnly(name); }
    Variant Call(std::string_view name, VariantArgs args) override { return Get(name, args); }

    Handle<Dispatch> child = MakeHandle<Tally>();
    bool givesHeld = true;
    int gets = 0;
};

class OleObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered again for each test, because the factory writes to this fixture's `made_` and
        // gtest builds a new fixture every time.
        RegisterOleClass("Test.Tally", [this] {
            auto tally = MakeHandle<Tally>();
            made_.push_back(tally);
            return tally;
        });
    }

    // The message of the EOleError `action` raises.
    static std::string oleErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const EOleError& error) {
            return error.Message();
        }
        return "no error";
    }

    // Gives the conversions the decimal comma that texts such as "12,5" need.
    FormatSettingsGuard settings{FormatSettings::Russian()};
    // Weak, so that the list does not keep the tallies alive and expired() shows when the last
    // owning handle has gone.
    std::vector<WeakHandle<Tally>> made_;
};

TEST_F(OleObjectTest, CreatesANewObjectOfARegisteredClassEachTime) {
    OleObject first = CreateOleObject("Test.Tally");
    // The different case still finds the class, and the second object must be a new one.
    OleObject second = CreateOleObject("test.TALLY");
    ASSERT_EQ(made_.size(), 2u);
    EXPECT_NE(first.dispatch(), second.dispatch());
    EXPECT_EQ(oleErrorOf([] { CreateOleObject("Test.Nothing"); }), "Invalid class string");
}

TEST_F(OleObjectTest, ReachesMembersByNameWithoutRegardToCase) {
    OleObject tally = CreateOleObject("Test.Tally");
    // The total runs 5, then 5 + 2.5 * 2 = 10, then 13 once the text "3" has been converted. Count
    // ends at 2 because putting a total is not an addition.
    tally.put("TOTAL", 5);
    EXPECT_EQ(tally.call("add", 2.5, 2).toInt(), 10);
    tally.call("Add", "3");
    tally.put("label", "Касса");
    EXPECT_EQ(tally.value("Total").toInt(), 13);
    EXPECT_EQ(tally.value("count").toInt(), 2);
    EXPECT_EQ(tally.value("Label").toText(), "Касса");
}

TEST_F(OleObjectTest, AutomationErrorsNameTheMember) {
    OleObject tally = CreateOleObject("Test.Tally");
    OleObject other = CreateOleObject("Test.Tally");
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // Parameter numbers in the messages start at 1, so the object passed after the 1 is parameter
    // 2. 3e9 is a whole number but lies above 2147483647, the largest 32-bit integer. The last two
    // cases fail with no server involved.
    const Case cases[] = {
        {"unknown member", [&] { tally.value("Frobnicate"); },
         "Method 'Frobnicate' not supported by automation object"},
        {"too few arguments", [&] { tally.call("Add"); }, "Invalid number of parameters for 'Add'"},
        {"too many arguments", [&] { tally.call("Add", 1, 2, 3); },
         "Invalid number of parameters for 'Add'"},
        {"arguments to a property", [&] { tally.value("Total", 1); },
         "Invalid number of parameters for 'Total'"},
        {"object for a number", [&] { tally.call("Add", 1, Variant(other.dispatch())); },
         "Type mismatch in parameter 2 of 'Add': Could not convert variant of type (Dispatch) "
         "into type (Integer)"},
        {"number out of range", [&] { tally.put("Total", 3e9); },
         "Type mismatch in the value put into 'Total': Arithmetic overflow occurred while "
         "converting variant of type (Double) into type (Integer)"},
        {"put on a read-only member", [&] { tally.put("Count", 1); },
         "Property 'Count' is read-only"},
        {"an empty handle", [] { OleObject().value("Total"); },
         "No automation object to reach 'Total' on"},
        {"a handle from a non-object", [] { OleObject handle(Variant(3)); },
         "Variant does not reference an automation object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(oleErrorOf(c.action), c.message);
    }
}

TEST_F(OleObjectTest, ATextThatIsNotANumberRaisesTheConversionError) {
    OleObject tally = CreateOleObject("Test.Tally");
    try {
        tally.call("Add", "двадцать");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'двадцать' is not a valid floating point value");
    }
    // The amount is converted before the counter moves, so the refused call is not counted.
    EXPECT_EQ(tally.value("Count").toInt(), 0);
}

// Keeps the variants it is given as they are.
class Keeper : public Dispatch {
public:
    // Returning by value copies the argument, and the copy of a borrowed text has bytes of its
    // own. The assignment in Put does the same for `kept`.
    Variant Get(std::string_view, VariantArgs args) override {
        return args.empty() ? kept : args[0];
    }
    void Put(std::string_view, VariantArgs, const Variant& value) override { kept = value; }
    Variant Call(std::string_view name, VariantArgs args) override { return Get(name, args); }

    Variant kept;
};

TEST_F(OleObjectTest, TextArgumentsAreTheCallersOwnUntilAServerKeepsThem) {
    auto keeper = MakeHandle<Keeper>();
    OleObject handle(keeper);
    std::string name = "Хлеб пшеничный";
    handle.put("Kept", name);
    const Variant echoed = handle.value("Echo", std::string_view(name));
    // Keeping the length lets the string overwrite its own buffer, so a variant still pointing
    // into it would now read as a row of x.
    name.assign(name.size(), 'x');  // the caller's bytes change once the calls are over
    EXPECT_EQ(keeper->kept.type(), Variant::Type::Text);
    EXPECT_EQ(keeper->kept.text(), "Хлеб пшеничный");
    EXPECT_EQ(echoed.text(), "Хлеб пшеничный");
    handle.put("Kept", "12,5");
    EXPECT_DOUBLE_EQ(handle.value("Kept").toDouble(), 12.5);
}

TEST_F(OleObjectTest, TheObjectLivesWhileAHandleHoldsIt) {
    OleObject tally = CreateOleObject("Test.Tally");
    // The variant passes on the same object, not a duplicate. After the release `copy` is its sole
    // owner, and replacing it with an empty handle ends the tally.
    OleObject copy = OleObject(Variant(tally.dispatch()));
    tally.release();
    EXPECT_TRUE(tally.isNull());
    ASSERT_FALSE(made_.back().expired());
    copy.put("Total", 1);
    copy = OleObject();
    EXPECT_TRUE(made_.back().expired());
}

TEST(HeldObjects, AnObjectGivenAsHeldIsTheClientsToKeep) {
    auto parent = MakeHandle<Parent>();
    OleObject client(parent);
    OleObject fetched = client.get("Child");
    EXPECT_EQ(parent->gets, 0);  // answered without Get
    EXPECT_EQ(fetched.dispatch(), parent->child);
    // A weak handle, so that watching the child does not keep it alive.
    const WeakHandle<Dispatch> watched = parent->child;
    parent->child.reset();
    fetched.put("Total", 5);  // the client's handle keeps the child
    EXPECT_EQ(fetched.value("Total").toInt(), 5);
    fetched.release();
    EXPECT_TRUE(watched.expired());

    // What is not given as held comes through Get, with its errors.
    parent->child = MakeHandle<Tally>();
    parent->givesHeld = false;
    EXPECT_EQ(client.get("Child").dispatch(), parent->child);
    parent->givesHeld = true;
    // HeldObject does not match this spelling, so Get answers although `givesHeld` is set. With
    // the read before it, that makes the two counted below.
    EXPECT_EQ(client.get("CHILD").dispatch(), parent->child);
    EXPECT_EQ(parent->gets, 2);
    EXPECT_THROW(client.get("Child", 1), EOleError);
    EXPECT_THROW(client.get("Childe"), EOleError);
    parent->child.reset();
    // HeldObject gives null for the empty child, and the null handle from Get becomes an empty
    // variant, which cannot be made into an object handle.
    EXPECT_THROW(client.get("Child"), EOleError);  // no object: Get's empty answer is refused
}

}  // namespace
