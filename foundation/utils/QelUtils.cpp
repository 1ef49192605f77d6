#include "foundation/utils/QelUtils.h"

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace ropefall {

bool QelUtils::IsAndroid() { return eng::Platform::Get().device().IsAndroid(); }

bool QelUtils::IsIOS() { return eng::Platform::Get().device().IsIOS(); }

bool QelUtils::IsWeb() { return false; }

bool QelUtils::IsEditor() { return false; }

}  // namespace ropefall
