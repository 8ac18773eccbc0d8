#pragma once
// A field of an element that reads like a plain member but tells its element before it changes, so that a
// scene holding the element repaints it and re-reads its bounds (prepareGeometryChange), and cached layout
// or pictures are dropped.

#include <type_traits>
#include <utility>

namespace platform::ui {

class UIElement;

// Called by every element property before its value changes; defined in UIElement.cpp.
void NotifyElementChanging(UIElement& owner);

template <typename T> class Property {
public:
    explicit Property(UIElement& owner) : m_owner(owner), m_value() {}
    Property(UIElement& owner, T initial) : m_owner(owner), m_value(std::move(initial)) {}
    Property(const Property&) = delete;

    Property& operator=(const Property& other)
    {
        if (this != &other)
            *this = other.m_value;
        return *this;
    }
    template <typename U>
    requires std::is_assignable_v<T&, U&&> Property& operator=(U&& value)
    {
        NotifyElementChanging(m_owner);
        m_value = std::forward<U>(value);
        return *this;
    }

    const T& Get() const { return m_value; }
    // Sets the value without telling the element, for a caller that told it once before changing many.
    void SetUnannounced(const T& value) { m_value = value; }
    operator const T&() const { return m_value; }
    // Reaches through a pointer or optional value: path->Fill->Opacity, path->StrokeDashArray->size().
    const T& operator->() const { return m_value; }
    const auto& operator*() const { return *m_value; }
    explicit operator bool() const requires std::is_constructible_v<bool, const T&>
    {
        return static_cast<bool>(m_value);
    }

    template <typename U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Property>) && requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const Property& a, const U& b) { return a.m_value == b; }

private:
    UIElement& m_owner;
    T m_value;
};

} // namespace platform::ui
