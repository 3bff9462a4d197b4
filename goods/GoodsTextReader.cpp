#include "goods/GoodsTextReader.h"

#include <sys/types.h>

#include "platform/RegularFile.h"

namespace {

constexpr size_t ChunkSize = 64 * 1024;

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

int GoodsTextReader::peek() {
    int c = rawByte(0);
    if (c == '\r' && rawByte(1) == '\n') return '\n';
    return c;
}

void GoodsTextReader::advance() {
    if (rawByte(0) == '\r' && rawByte(1) == '\n') ++position_;
    ++position_;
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
                if (resume >= 0 && ::fseeko(file_, resume, SEEK_SET) == 0) return false;
                failed_ = true;
                return true;
            }
        }
    }
}

void GoodsTextReader::readPart(char delimiter, std::string& part) {
    part.clear();
    if (failed_ || atEnd_) {
        failed_ = true;
        return;
    }
    while (int(part.size()) < PartLimit) {
        int c = peek();
        if (c < 0) {
            atEnd_ = true;
            break;
        }
        if (c == static_cast<unsigned char>(delimiter)) break;
        part += char(c);
        advance();
    }
    if (part.empty()) failed_ = true;
}

void GoodsTextReader::skipOne() {
    if (!failed_ && !atEnd_ && peek() >= 0) {
        advance();
        return;
    }
    if (!failed_) atEnd_ = true;
    failed_ = true;
}
