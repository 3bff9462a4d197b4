#pragma once

#include <cstdio>
#include <string>

// A buffered reader of a goods text file (a regular file only) with the extraction rules of a
// standard input stream in text mode: CR LF reads as one LF, a lone CR is an ordinary byte; a part
// read stops before a delimiter, after PartLimit characters or at the end of the file, and fails
// when it extracts nothing. It counts the lines it reads, from 1, and knows of each whether it
// holds a "|" and a character other than a blank (a byte of 33 or more).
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
    // Extracts up to PartLimit characters up to (not including) `delimiter` into `part`. The
    // characters are those of UTF-8 when the part's bytes are UTF-8, else bytes (Windows-1251).
    // A part also stops before the line break of a line that holds a character other than a
    // blank and no "|", which cannot be a record.
    void readPart(char delimiter, std::string& part);
    // Extracts one character and drops it.
    void skipOne();

    // The last part stopped before the line break of a line that cannot be a record.
    bool atLineWithoutSeparator() const { return atLineWithoutSeparator_; }
    // The last part stopped because it reached PartLimit characters.
    bool partAtLimit() const { return partAtLimit_; }
    // Extracts the blanks up to the line break; true when nothing else stands before it (or
    // before the end of the file).
    bool onlyBlanksToLineEnd();
    // Extracts the rest of the line up to its break; whether the line, all of it, holds a "|".
    bool lineHoldsSeparator();
    // The number of the line the next byte belongs to, from 1.
    int lineNumber() const { return line_.number; }

private:
    // What the reader knows of the line it is in.
    struct Line {
        int number = 1;
        bool text = false;  // a character other than a blank
        bool bar = false;   // a "|"

        void pass(int c);
        bool cannotBeARecord() const { return text && !bar; }
    };

    // The byte of the text at `offset` bytes of the file past the current one, or -1 at the
    // end, with CR LF read as LF; moves `offset` past it.
    int textByte(size_t& offset);
    // The next byte of the text, or -1 at the end.
    int peek();
    void advance();
    int rawByte(size_t offset);

    std::FILE* file_ = nullptr;
    std::string buffer_;
    size_t position_ = 0;
    Line line_;
    bool failed_ = false;
    bool atEnd_ = false;
    bool atLineWithoutSeparator_ = false;
    bool partAtLimit_ = false;
    bool countsCharacters_ = false;  // the last part was counted in characters of UTF-8
};
