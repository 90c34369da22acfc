// The silent host and the current-host switch.
#include "engine/host.h"

namespace engine {
namespace {

class SilentHost final : public Host {
 public:
  void callVoid(std::string_view, std::string_view) override {}
  void callVoidInt(std::string_view, std::string_view, int) override {}
  bool callBool(std::string_view, std::string_view) override { return false; }
};

SilentHost g_silent;
Host* g_host = &g_silent;

}  // namespace

Host& host() {
  return *g_host;
}

void setHost(Host* next) {
  g_host = next ? next : &g_silent;
}

}  // namespace engine
