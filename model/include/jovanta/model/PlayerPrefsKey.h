#pragma once

#include <string_view>

namespace Jovanta::Model {

/// Keys of the preference store. The password entry lives in the protected credential store.
struct PlayerPrefsKey {
    static constexpr std::string_view STORE_CODE = "store_code";
    static constexpr std::string_view PASSWORD = "password";
};

} // namespace Jovanta::Model
