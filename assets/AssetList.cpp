// Stub until the asset store lands.
#include "assets/AssetStore.h"

namespace kestrava {

void AssetStore::loadAll() {}

} // namespace kestrava
