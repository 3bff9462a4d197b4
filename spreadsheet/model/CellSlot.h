#pragma once

#include <cstdint>
#include <cstring>

#include "spreadsheet/model/CellFormats.h"
#include "spreadsheet/model/TextStore.h"

namespace sheet {

// One cell as its worksheet keeps it, in 12 bytes: the value's type and the format's index
// in one word, then the number, or the text's index in the workbook's text store and whether
// that text is empty (which writers ask of every text cell without reading the text).
class CellSlot {
public:
    static constexpr FormatId MaxFormats = FormatId(1) << 28;

    bool empty() const { return tag_ == 0; }
    CellValue::Type type() const { return CellValue::Type(tag_ & TypeMask); }
    FormatId format() const { return tag_ >> TypeBits; }
    double number() const {
        double value;
        std::memcpy(&value, payload_, sizeof value);
        return value;
    }
    TextId text() const { return payload_[0]; }
    bool emptyText() const { return payload_[1] != 0; }

    void setFormat(FormatId id) { tag_ = (tag_ & TypeMask) | id << TypeBits; }
    void setNumber(CellValue::Type type, double value) {
        setType(type);
        std::memcpy(payload_, &value, sizeof value);
    }
    void setText(TextId id, bool empty) {
        setType(CellValue::Type::Text);
        payload_[0] = id;
        payload_[1] = empty ? 1 : 0;
    }
    void clearValue() { setNumber(CellValue::Type::Empty, 0); }

private:
    static constexpr int TypeBits = 4;
    static constexpr std::uint32_t TypeMask = (1u << TypeBits) - 1;

    void setType(CellValue::Type type) { tag_ = (tag_ & ~TypeMask) | std::uint32_t(type); }

    std::uint32_t tag_ = 0;
    std::uint32_t payload_[2] = {};
};

static_assert(sizeof(CellSlot) == 12);

}  // namespace sheet
