/*
 * Binds each typed setting to the matching LocalStorageUtils getter and setter, so SettingVar's
 * Value() and SetValue() reach the encrypted store through Load and Store here. The two integer
 * types also add to their cached number in place, without a store write or a signal.
 */
#include "foundation/storage/SettingVar.h"

#include <cstdint>

#include "foundation/storage/LocalStorageUtils.h"

namespace ropefall {

namespace {
// Wraps like the 32- and 64-bit sums the saved values have always used, without overflow.
template <class T, class U>
T WrappingAdd(T a, T b) {
  // The sum is made in the unsigned type, where overflow is defined: 2147483647 + 1 in an IntVar
  // gives -2147483648.
  return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
}  // namespace

bool BooleanVar::Load(const std::string& storeKey, const bool& fallback) {
  return LocalStorageUtils::GetBoolean(storeKey, fallback);
}
void BooleanVar::Store(const std::string& storeKey, const bool& value) {
  LocalStorageUtils::SetBoolean(storeKey, value);
}

void IntVar::AddValueWithoutDispatch(int newValue) {
  // The argument is an amount to add. With an empty cache it is dropped, and the next Value()
  // loads the stored number.
  if (v) v = WrappingAdd<int, uint32_t>(*v, newValue);
}
int IntVar::Load(const std::string& storeKey, const int& fallback) {
  return LocalStorageUtils::GetInt(storeKey, fallback);
}
void IntVar::Store(const std::string& storeKey, const int& value) {
  LocalStorageUtils::SetInt(storeKey, value);
}

float FloatVar::Load(const std::string& storeKey, const float& fallback) {
  return LocalStorageUtils::GetFloat(storeKey, fallback);
}
void FloatVar::Store(const std::string& storeKey, const float& value) {
  LocalStorageUtils::SetFloat(storeKey, value);
}

void LongVar::AddValueWithoutDispatch(int64_t newValue) {
  if (v) v = WrappingAdd<int64_t, uint64_t>(*v, newValue);
}
int64_t LongVar::Load(const std::string& storeKey, const int64_t& fallback) {
  return LocalStorageUtils::GetLong(storeKey, fallback);
}
void LongVar::Store(const std::string& storeKey, const int64_t& value) {
  LocalStorageUtils::SetLong(storeKey, value);
}

}  // namespace ropefall
