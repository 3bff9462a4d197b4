#include "goods/GoodsTextReader.h"

#include <sys/types.h>

#include "platform/CodePage.h"
#include "platform/RegularFile.h"

namespace {

constexpr size_t ChunkSize = 64 * 1024;
// The most bytes that GoodsTextReader::PartLimit characters of UTF-8 take.
constexpr size_t MaxPartBytes = 4 * GoodsTextReader::PartLimit;

}  // namespace

GoodsTextReader::GoodsTextReader(const std::string& path) {
    // Only a regular file is read: a FIFO or a device cannot be opened, like a missing file.
    file_ = RegularFile(path).releaseStream();
    if (!file_) failed_ = true;
}

GoodsTextReader::~GoodsTextReader() {
    if (file_) std::fclose(file_);
}

// The byte `offset` places after the current one, reading more of the file as needed.
int GoodsTextReader::rawByte(size_t offset) {
    while (position_ + offset >= buffer_.size()) {
        if (!file_ || std::feof(file_) || std::ferror(file_)) return -1;
        buffer_.erase(0, position_);
        position_ = 0;
        size_t old = buffer_.size();
        buffer_.resize(old + ChunkSize);
        size_t got = std::fread(buffer_.data() + old, 1, ChunkSize, file_);
        buffer_.resize(old + got);
        if (got == 0) return -1;
    }
    return static_cast<unsigned char>(buffer_[position_ + offset]);
}

int GoodsTextReader::textByte(size_t& offset) {
    const int c = rawByte(offset);
    if (c < 0) return c;
    if (c == '\r' && rawByte(offset + 1) == '\n') {
        offset += 2;
        return '\n';
    }
    ++offset;
    return c;
}

int GoodsTextReader::peek() {
    size_t offset = 0;
    return textByte(offset);
}

void GoodsTextReader::advance() {
    size_t offset = 0;
    line_.pass(textByte(offset));
    position_ += offset;
}

void GoodsTextReader::Line::pass(int c) {
    if (c == '\n') {
        ++number;
        text = bar = false;
        return;
    }
    if (c == '|') bar = true;
    if (c >= 33) text = true;
}

bool GoodsTextReader::onlyBlanksRemain() {
    for (size_t at = position_; at < buffer_.size(); ++at) {
        if (static_cast<unsigned char>(buffer_[at]) >= 33) return false;
    }
    if (!file_ || std::feof(file_) || std::ferror(file_)) return true;
    // The look-ahead past the buffer keeps only where it began: the blanks it went over are
    // read again from the file when something else follows them.
    const off_t resume = ::ftello(file_);
    std::string chunk(ChunkSize, '\0');
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, ChunkSize, file_);
        if (got == 0) return true;
        for (size_t at = 0; at < got; ++at) {
            if (static_cast<unsigned char>(chunk[at]) >= 33) {
                if (resume >= 0 && ::fseeko(file_, resume, SEEK_SET) == 0) {
                    // A seek clears the end-of-file indicator the look-ahead set; mingw's
                    // fseeko leaves it set.
                    std::clearerr(file_);
                    return false;
                }
                failed_ = true;
                return true;
            }
        }
    }
}

void GoodsTextReader::readPart(char delimiter, std::string& part) {
    part.clear();
    atLineWithoutSeparator_ = partAtLimit_ = countsCharacters_ = false;
    if (failed_ || atEnd_) {
        failed_ = true;
        return;
    }
    // Look ahead, extracting nothing yet, to where the part would end without its limit, but
    // no further than the bytes that PartLimit characters of UTF-8 can take.
    enum class Stop { Delimiter, End, LineWithoutSeparator, MostBytes };
    Stop stop = Stop::MostBytes;
    Line line = line_;
    size_t offset = 0;
    while (part.size() < MaxPartBytes) {
        size_t next = offset;
        const int c = textByte(next);
        if (c < 0) {
            stop = Stop::End;
            break;
        }
        if (c == '\n' && line.cannotBeARecord()) {
            stop = Stop::LineWithoutSeparator;
            break;
        }
        if (c == static_cast<unsigned char>(delimiter)) {
            stop = Stop::Delimiter;
            break;
        }
        line.pass(c);
        part += char(c);
        offset = next;
    }
    size_t keep = part.size();
    if (keep > size_t(PartLimit)) {
        // A part looked at whole is UTF-8 only to its last byte; one looked at up to the most
        // bytes may end inside a character.
        const size_t utf8 = Utf8CharactersLength(part, part.size());
        countsCharacters_ =
            utf8 != std::string_view::npos && (utf8 == part.size() || stop == Stop::MostBytes);
        keep = countsCharacters_ ? Utf8CharactersLength(part, PartLimit) : size_t(PartLimit);
    }
    if (keep < part.size() || stop == Stop::MostBytes) {
        partAtLimit_ = true;
    } else if (stop == Stop::End) {
        atEnd_ = true;
    } else if (stop == Stop::LineWithoutSeparator) {
        atLineWithoutSeparator_ = true;
    }
    part.resize(keep);
    for (size_t i = 0; i < keep; ++i)
        advance();
    if (part.empty()) failed_ = true;
}

void GoodsTextReader::skipOne() {
    if (!failed_ && !atEnd_ && peek() >= 0) {
        const int lead = peek();
        advance();
        // After a part counted in characters of UTF-8, the character dropped may take more
        // than one byte.
        if (countsCharacters_ && lead >= 0xC0) {
            const int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            for (int i = 0; i < continuations && (peek() & 0xC0) == 0x80; ++i)
                advance();
        }
        return;
    }
    if (!failed_) atEnd_ = true;
    failed_ = true;
}

bool GoodsTextReader::onlyBlanksToLineEnd() {
    for (int c = peek(); c >= 0 && c != '\n'; c = peek()) {
        if (c >= 33) return false;
        advance();
    }
    return true;
}

bool GoodsTextReader::lineHoldsSeparator() {
    for (int c = peek(); c >= 0 && c != '\n'; c = peek())
        advance();
    return line_.bar;
}
