#include "services/remoteconfig/RemoteValues.h"

#include "services/remoteconfig/RemoteConfigService.h"

namespace ropefall {

namespace {
// Without a running engine there is no scene to read: the code defaults answer.
const RemoteConfigService& Config() {
  static const RemoteConfigService defaults;
  const RemoteConfigService* live = RemoteConfigService::Instance();
  return live ? *live : defaults;
}
}  // namespace

int RemoteValues::inter_capping_time() const { return Config().Show_inter_capping_time; }
int RemoteValues::chapter_start_show_inter() const { return Config().Chap_start_show_inter; }
int RemoteValues::chapter_start_show_banner() const { return Config().Chap_start_show_banner; }
bool RemoteValues::Show_banner() const { return Config().Show_banner; }
int RemoteValues::show_AOA_time_ingame() const { return Config().Show_AOA_time_ingame; }

}  // namespace ropefall
