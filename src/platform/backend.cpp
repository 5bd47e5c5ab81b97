// DESCRIPTION: the registry of the backend in use, installed once at start-up.
#include "platform/backend.h"

#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {
Backend* installed = nullptr;
}  // namespace

void SetBackend(Backend* backend) { installed = backend; }

Backend& CurrentBackend() {
  // Every service needs the machine; calling one before start-up installed it is a bug.
  if (installed == nullptr) throw std::logic_error("no backend installed");
  return *installed;
}

bool HasBackend() { return installed != nullptr; }

void Backend::WriteStandardError(std::string_view text) {
  // Standard error is unbuffered: the line is out when this returns.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace platform
