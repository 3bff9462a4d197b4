#include "goods/GoodsTextReader.h"

namespace {

constexpr size_t ChunkSize = 64 * 1024;

}  // namespace

GoodsTextReader::GoodsTextReader(const std::string& path) {
    file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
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
    for (size_t offset = 0;; ++offset) {
        int c = rawByte(offset);
        if (c < 0) return true;
        if (c >= 33) return false;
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
