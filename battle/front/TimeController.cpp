/*
 * Keeps the battle speed factor and the saved boost record behind it. Start loads the record and
 * picks the factor from it, after which the static calls read or change the factor on the single
 * instance. Without an instance GameSpeed reads 1 and setting a speed does nothing.
 */
#include "battle/front/TimeController.h"

#include "data/player/SavedRecord.h"
#include "data/settings/Constant.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/content/Reflection.h"
#include "engine/core/Time.h"

namespace ropefall {

void SaveTimeData::Reflect(eng::TypeBuilder<SaveTimeData>& t) {
  t.Field("timeCounter", &SaveTimeData::timeCounter);
  t.Field("isX2Speed", &SaveTimeData::isX2Speed);
}

void TimeController::Reflect(eng::TypeBuilder<TimeController>&) {}

float TimeController::GameSpeed() {
  TimeController* controller = Instance();
  return controller ? controller->gameSpeed : 1.f;
}

void TimeController::SetGameSpeed(float speed) {
  if (TimeController* controller = Instance()) controller->gameSpeed = speed;
}

float TimeController::BaseGameSpeed() const {
  return GameSettingsModel::Instance()->gameUnlockSpeedUp.Value();
}

// 2 whatever the record's isX2Speed says.
float TimeController::GameSpeedUpValue() const { return Constant::SPEED_UP_X2; }

void TimeController::OnX2SpeedBtn() {
  // The exact float comparison holds because the factor was set from the same constant; any other
  // value, such as 1.3, goes to 2.
  SetGameSpeed(GameSpeed() == Constant::SPEED_UP_X2 ? Constant::SPEED_BASE : Constant::SPEED_UP_X2);
}

void TimeController::GameSpeedUp() {
  TimeController* controller = Instance();
  if (!controller) return;
  controller->_saveTimeData.isX2Speed = false;
  controller->gameSpeed = controller->GameSpeedUpValue();
  controller->Save();
}

void TimeController::Start() { Load(); }

void TimeController::Load() {
  const std::string key = Key();
  const RecordLoad read = JsonHelper::LoadRecord(key, _saveTimeData);
  // A first start writes a default record at once. Otherwise timeCounter alone decides: 30 left
  // gives 2, while 0 or less gives the base speed and resets the record in memory without saving
  // it.
  if (read == RecordLoad::Missing) {
    _saveTimeData.timeCounter = 0;
    gameSpeed = BaseGameSpeed();
    Save();
  } else if (_saveTimeData.timeCounter > 0) {
    gameSpeed = GameSpeedUpValue();
  } else {
    gameSpeed = BaseGameSpeed();
    _saveTimeData.timeCounter = 0;
    _saveTimeData.isX2Speed = false;
  }
  _isInitialized = true;
  // Must come last, since the purchased speed-up overrides whatever the branches above chose.
  if (GameSettingsModel::Instance()->boughtSpeedUp.Value()) gameSpeed = Constant::SPEED_UP_X2;
}

void TimeController::Save() const { JsonHelper::SaveRecord(Key(), _saveTimeData); }

// Leaves gameSpeed alone, so the factor is unchanged after ContinueGame. Waits on unscaled time
// keep running meanwhile.
void TimeController::PauseGame() { eng::Time::SetTimeScale(0); }

void TimeController::ContinueGame() { eng::Time::SetTimeScale(1); }

ENG_REGISTER_TYPE(TimeController);

}  // namespace ropefall
