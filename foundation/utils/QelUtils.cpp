/*
 * Answers which platform the game runs on: Android and iOS by asking the engine's device, web and
 * editor with constants.
 */
#include "foundation/utils/QelUtils.h"

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace ropefall {

bool QelUtils::IsAndroid() { return eng::Platform::Get().GetDevice().IsAndroid(); }

bool QelUtils::IsIOS() { return eng::Platform::Get().GetDevice().IsIOS(); }

bool QelUtils::IsWeb() { return false; }

bool QelUtils::IsEditor() { return false; }

}  // namespace ropefall
