#pragma once
// An entry's way back to the group that holds it. Groups hold their entries; the link back is weak so that a
// group and its entries do not keep each other alive, and it reads empty once the group is gone.

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

template <typename Group> class GroupLink {
public:
    explicit GroupLink(const std::shared_ptr<Group>& group = nullptr) : m_group(group) {}

    std::shared_ptr<Group> Get() const { return m_group.lock(); }

    // Returns whether the group changed.
    bool Set(const std::shared_ptr<Group>& group)
    {
        if (m_group.lock() == group)
            return false;
        m_group = group;
        return true;
    }

private:
    std::weak_ptr<Group> m_group;
};

} // namespace Rad::Iviru::XCanvas::Data
