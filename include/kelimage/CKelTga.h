#pragma once
// CKelTga: a picture read from an uncompressed 32-bit TGA file into a top-down buffer of
// 32-bit pixels, bytes blue, green, red, alpha at increasing addresses. Copies share the buffer,
// which the last copy releases.
#include <cstdint>
#include <memory>
#include <vector>

#include <kelimage/KelExport.h>

class KEL_API CKelTga {
 public:
  CKelTga();
  explicit CKelTga(const char* path);
  CKelTga(const CKelTga& other);
  ~CKelTga();
  CKelTga& operator=(const CKelTga& other);

  bool Init(const char* path);
  std::uint32_t* GetBuffer();
  unsigned long GetWidth();
  unsigned long GetHeight();

 private:
  std::uint32_t* buffer;
  std::uint32_t width;
  std::uint32_t height;
  std::shared_ptr<std::vector<std::uint32_t>> storage;  // owns what buffer points to
};
