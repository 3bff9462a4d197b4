/*
 * Lets an automation client read and set cell formatting through small objects, each with a sheet
 * reference and its own copy of the range. A call first passes the same run of checks as on the
 * range itself. A put then converts and tests its value before handing a one-field change to
 * EditRangeFormat, while a get replaces an unset field with its default. The borders object holds
 * no format of its own: it gives out an object for one side, and that one does the reading and
 * writing.
 */
#include <algorithm>
#include <array>

#include "automation/Members.h"
#include "platform/CodePage.h"
#include "platform/Convert.h"
#include "platform/Exception.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/objects/Objects.h"

// The formats reached from a range: its font, its interior (the fill) and its borders. Each
// put changes every cell of the range; a get gives the range's top-left cell's.
namespace spreadsheet {

namespace {

// The error text in FontObject::Put spells this limit out, so the two have to change together.
constexpr double MaxFontSize = 409;
// Three full bytes, 16777215 in decimal, which the interior's error message also spells out.
constexpr std::int32_t MaxColor = 0xFFFFFF;

// Line styles a border takes: continuous, dash, dash-dot, dash-dot-dot, dot, double,
// slanted dash-dot, and none.
constexpr std::array lineStyles{LineStyleContinuous, -4115, 4, 5, -4118, -4119, 13, LineStyleNone};

enum class FontMember { Size, Bold, Name };

constexpr MemberTable<FontMember, 3> fontMembers{{
    {"Size", FontMember::Size},
    {"Bold", FontMember::Bold},
    {"Name", FontMember::Name},
}};

// Each put sets one field of the cell formats, so changing the size leaves the boldness and the
// font name of every cell as they were.
class FontObject : public ComponentObject {
public:
    FontObject(SheetRef sheet, const sheet::CellRange& range)
        : sheet_(std::move(sheet)), range_(range) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        FontMember member = FindMember(fontMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        const sheet::CellFormat& format = TopLeftFormat(*sheet_.sheet, range_);
        switch (member) {
            case FontMember::Size:
                // An unset size, boldness or name means the cell follows the default, and the
                // client is told that default and not an empty value.
                return format.size.value_or(DefaultFontSize);
            case FontMember::Bold:
                return format.bold.value_or(false);
            case FontMember::Name:
                return format.fontName.value_or(DefaultFontName);
        }
        return {};
    }

    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        sheet_.app->checkRunning();
        FontMember member = FindMember(fontMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        switch (member) {
            case FontMember::Size: {
                double size = ArgumentAs<double>(name, 0, value);
                // The negated form also refuses NaN. The ends are included: 1 and 409 pass, 0.5
                // and 409.5 throw.
                if (!(size >= 1 && size <= MaxFontSize)) {
                    throw EOleException("Размер шрифта должен быть от 1 до 409, а не " +
                                        FloatToStr(size, UserFormatSettings()));
                }
                edit([&](sheet::CellFormat& f) { f.size = size; });
                return;
            }
            case FontMember::Bold: {
                bool bold = ArgumentAs<bool>(name, 0, value);
                edit([&](sheet::CellFormat& f) { f.bold = bold; });
                return;
            }
            case FontMember::Name: {
                // Converted once, before the edit, so the empty test and all the cells work with
                // the same UTF-8 text.
                std::string fontName = BytesToUtf8(ArgumentAs<std::string>(name, 0, value));
                if (fontName.empty()) throw EOleException("Имя шрифта не может быть пустым");
                edit([&](sheet::CellFormat& f) { f.fontName = fontName; });
                return;
            }
        }
    }

private:
    // The shared last step of the three puts. It is called only after the value has passed its
    // check, so a bad value changes no cell.
    template <typename Edit>
    void edit(Edit&& change) {
        EditRangeFormat(*sheet_.sheet, range_, change);
    }

    SheetRef sheet_;
    sheet::CellRange range_;
};

enum class InteriorMember { Color };

constexpr MemberTable<InteriorMember, 1> interiorMembers{{{"Color", InteriorMember::Color}}};

class InteriorObject : public ComponentObject {
public:
    InteriorObject(SheetRef sheet, const sheet::CellRange& range)
        : sheet_(std::move(sheet)), range_(range) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        // With a single member there is nothing to switch on, so the result is dropped and the
        // call serves only to check the name.
        FindMember(interiorMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        // A cell without a fill of its own reports the default colour, so the client cannot tell
        // it from a cell filled with that colour.
        return TopLeftFormat(*sheet_.sheet, range_).fillColor.value_or(DefaultFillColor);
    }

    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        sheet_.app->checkRunning();
        FindMember(interiorMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        std::int32_t color = ArgumentAs<std::int32_t>(name, 0, value);
        // The lowest byte is red: 255 is pure red and 16711680, which is 0xFF0000, pure blue.
        // 16777216 is one past the last colour and throws.
        if (color < 0 || color > MaxColor) {
            throw EOleException("Цвет задаётся числом от 0 до 16777215 (0xBBGGRR), а не " +
                                std::to_string(color));
        }
        EditRangeFormat(*sheet_.sheet, range_, [&](sheet::CellFormat& f) { f.fillColor = color; });
    }

private:
    SheetRef sheet_;
    sheet::CellRange range_;
};

enum class BorderMember { LineStyle };

constexpr MemberTable<BorderMember, 1> borderMembers{{{"LineStyle", BorderMember::LineStyle}}};

// One of the four borders of every cell of a range.
class BorderObject : public ComponentObject {
public:
    // The side is fixed when the object is made, so one object reads and changes the same border
    // throughout.
    BorderObject(SheetRef sheet, const sheet::CellRange& range, sheet::BorderSide side)
        : sheet_(std::move(sheet)), range_(range), side_(side) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        FindMember(borderMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        // The model keeps 0 for a border without a line, which is not a code the client knows, so
        // it is turned into LineStyleNone.
        int style = TopLeftFormat(*sheet_.sheet, range_).borders[side_];
        return std::int32_t(style == 0 ? LineStyleNone : style);
    }

    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        sheet_.app->checkRunning();
        FindMember(borderMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        std::int32_t style = ArgumentAs<std::int32_t>(name, 0, value);
        // Tested before the translation below, so a client that passes 0 is refused although 0 is
        // what the model stores.
        if (std::find(lineStyles.begin(), lineStyles.end(), style) == lineStyles.end()) {
            throw EOleException("Нет такого типа линии границы: " + std::to_string(style));
        }
        // The reverse of the translation in Get: none is stored as 0 and every other style as its
        // own code, so a style put is the style read back.
        int stored = style == LineStyleNone ? 0 : style;
        EditRangeFormat(*sheet_.sheet, range_,
                        [&](sheet::CellFormat& f) { f.borders[side_] = stored; });
    }

private:
    SheetRef sheet_;
    sheet::CellRange range_;
    sheet::BorderSide side_;
};

enum class BordersMember { Item };

constexpr MemberTable<BordersMember, 1> bordersMembers{{{"Item", BordersMember::Item}}};

// The borders of a range: "Item" 1 left, 2 right, 3 top, 4 bottom.
class BordersObject : public ComponentObject {
public:
    BordersObject(SheetRef sheet, const sheet::CellRange& range)
        : sheet_(std::move(sheet)), range_(range) {}

    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        FindMember(bordersMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 1, 1);
        // The 1 is the argument's position for error reports; the puts pass 0 there for the
        // assigned value.
        std::int32_t item = ArgumentAs<std::int32_t>(name, 1, args[0]);
        if (item < 1 || item > 4) {
            throw EOleException("Нет границы с номером " + std::to_string(item) +
                                ": есть 1 (левая), 2 (правая), 3 (верхняя) и 4 (нижняя)");
        }
        // The client counts from 1 and the enumeration from 0, so 3 becomes 2, the top border. The
        // cast relies on BorderSide keeping the order left, right, top, bottom.
        return Handle<Dispatch>(
            MakeHandle<BorderObject>(sheet_, range_, static_cast<sheet::BorderSide>(item - 1)));
    }

    void Put(std::string_view name, VariantArgs, const Variant&) override {
        sheet_.app->checkRunning();
        // The name is looked up first, so a wrong name is not reported as a read-only member. The
        // sheet and the arguments are not examined, because no put can succeed here.
        FindMember(bordersMembers, name);
        RaiseReadOnly(name);
    }

private:
    SheetRef sheet_;
    sheet::CellRange range_;
};

}  // namespace

// The classes are private to this source, so callers hold them only as dispatch handles and reach
// them by member name. The same goes for the two factories below.
Handle<Dispatch> MakeFont(SheetRef sheet, const sheet::CellRange& range) {
    return MakeHandle<FontObject>(std::move(sheet), range);
}

Handle<Dispatch> MakeInterior(SheetRef sheet, const sheet::CellRange& range) {
    return MakeHandle<InteriorObject>(std::move(sheet), range);
}

Handle<Dispatch> MakeBorders(SheetRef sheet, const sheet::CellRange& range) {
    return MakeHandle<BordersObject>(std::move(sheet), range);
}

}  // namespace spreadsheet
