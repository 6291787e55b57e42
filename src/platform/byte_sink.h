// Where a run of output bytes goes: a file, the printer, or memory. A sink
// that fails once stays failed; the writer decides what a failure means.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quiblox::platform {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when not every byte could be taken.
  virtual bool write(std::string_view bytes) = 0;
};

// Bytes kept in memory; optionally refusing from a given byte on, as a
// full disk would.
class MemorySink final : public ByteSink {
 public:
  MemorySink() = default;
  explicit MemorySink(size_t failAtByte) : failAt_(failAtByte) {}

  bool write(std::string_view bytes) override {
    if (bytes_.size() + bytes.size() > failAt_) {
      bytes_.append(bytes.substr(0, failAt_ - bytes_.size()));
      return false;
    }
    bytes_.append(bytes);
    return true;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t failAt_ = std::string::npos;
};

// Passes bytes on to another sink until `limit` bytes went through, then
// fails: a disk that fills up at byte n.
class LimitedSink final : public ByteSink {
 public:
  LimitedSink(ByteSink& inner, size_t limit) : inner_(inner), left_(limit) {}
  bool write(std::string_view bytes) override {
    const size_t taken = bytes.size() < left_ ? bytes.size() : left_;
    left_ -= taken;
    const bool passed = inner_.write(bytes.substr(0, taken));
    return passed && taken == bytes.size();
  }

 private:
  ByteSink& inner_;
  size_t left_;
};

}  // namespace quiblox::platform
