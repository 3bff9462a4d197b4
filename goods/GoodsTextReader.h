#pragma once

#include <cstdio>
#include <string>

// A buffered reader of a goods text file (a regular file only) with the extraction rules of a
// standard input stream in text mode: CR LF reads as one LF, a lone CR is an ordinary byte; a part
// read stops before a delimiter, after 255 bytes or at the end of the file, and fails when it
// extracts nothing.
class GoodsTextReader {
public:
    static constexpr int PartLimit = 255;

    explicit GoodsTextReader(const std::string& path);
    ~GoodsTextReader();
    GoodsTextReader(const GoodsTextReader&) = delete;
    GoodsTextReader& operator=(const GoodsTextReader&) = delete;

    bool failed() const { return failed_; }
    // True when nothing but bytes below 33 remains; extracts nothing. However long the
    // blanks run, memory stays at the buffer's size.
    bool onlyBlanksRemain();
    // Extracts up to PartLimit bytes up to (not including) `delimiter` into `part`.
    void readPart(char delimiter, std::string& part);
    // Extracts one byte and drops it.
    void skipOne();

private:
    // The next byte of the text, or -1 at the end; with CR LF read as LF.
    int peek();
    void advance();
    int rawByte(size_t offset);

    std::FILE* file_ = nullptr;
    std::string buffer_;
    size_t position_ = 0;
    bool failed_ = false;
    bool atEnd_ = false;
};
