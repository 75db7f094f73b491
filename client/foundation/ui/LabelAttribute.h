#pragma once
#include <string>

// Authoring attributes: they change how a field is shown while templates are
// edited and do nothing at run time.
class LabelAttribute {
public:
    std::string ViewName;
    explicit LabelAttribute(std::string viewName = {}) : ViewName(std::move(viewName)) {}
    const std::string& GetViewName() const { return ViewName; }
};

class ReadOnlyAttribute {
public:
    std::string ViewName;
    ReadOnlyAttribute() = default;
    explicit ReadOnlyAttribute(std::string viewName) : ViewName(std::move(viewName)) {}
    const std::string& GetViewName() const { return ViewName; }
};
