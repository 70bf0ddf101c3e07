#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace temporama {

// Where a reader gets its bytes: a file opened read-only, or memory (tests,
// fuzzing). Reads never go past the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies up to `count` bytes from `offset`; returns how many were copied.
  virtual std::size_t ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const = 0;
};

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const override;

 private:
  std::vector<std::uint8_t> bytes_;
};

class FileByteSource : public ByteSource {
 public:
  // Opens read-only; returns nullptr when the file cannot be opened.
  static std::unique_ptr<FileByteSource> Open(const std::string& path);
  ~FileByteSource() override;
  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::size_t count, std::uint8_t* out) const override;

 private:
  explicit FileByteSource(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
  std::FILE* file_;
  std::uint64_t size_;
};

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace temporama
