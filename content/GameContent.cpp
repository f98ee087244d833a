#include "content/GameContent.h"

namespace GameContent {

void Register(const AppOptions& /*options*/) {}

}  // namespace GameContent
