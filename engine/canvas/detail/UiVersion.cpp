#include "engine/canvas/detail/UiVersion.h"

namespace eng::detail {
namespace {
uint64_t g_version = 1;
}  // namespace

void MarkUiChanged() { ++g_version; }
uint64_t UiVersion() { return g_version; }

}  // namespace eng::detail
