#pragma once

#include <string_view>
#include <type_traits>

// A text parameter: a C text (null counts as empty), a std::string, a std::string_view or a zccString.
class zccTextView : public std::string_view {
public:
    constexpr zccTextView(const char* text) : std::string_view(text ? text : "") {}

    template <typename Text>
    requires std::is_class_v<Text> && std::is_convertible_v<const Text&, std::string_view>
    constexpr zccTextView(const Text& text) : std::string_view(View(text)) {}

private:
    static constexpr std::string_view View(std::string_view text) { return text; }
};
