#pragma once

namespace game {

enum class Language { English = 0, Chinese = 1 };

}  // namespace game
