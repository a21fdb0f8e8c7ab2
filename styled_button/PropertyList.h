#pragma once

#include <span>
#include <string_view>

namespace styled_button {

// What a host's property list shows for one StylerButton property.
struct PropertyDescription {
    std::string_view name;
    std::string_view description;
};

// The button's properties in the order of its public interface, each with
// its description text.
std::span<const PropertyDescription> StylerButtonProperties() noexcept;

} // namespace styled_button
