#pragma once
// A canvas object's walk over the picked contacts. It remembers the list as it was when the walk started, so
// that a list changed during the walk is noticed instead of being walked from a shifted position.

#include "app/state/PeopleVO.h"

#include <QList>

#include <memory>

namespace Rad::Iviru::XCanvas {

class PeopleEnumerator {
public:
    using List = QList<std::shared_ptr<Value::PeopleVO>>;

    // Starts a walk at the beginning of `list`, before its first contact.
    void Restart(const List& list);

    // Makes the next contact current; after the last one none is current, and stays so. Returns false and
    // moves nothing when `list` is no longer the list the walk started on, or no walk has started.
    bool MoveNext(const List& list);

    // The current contact; null before the first step, past the end and before any walk.
    const std::shared_ptr<Value::PeopleVO>& Current() const { return current; }

private:
    bool started = false;
    // Shares the contacts' storage while the list is unchanged, which makes the comparison cheap.
    List walked;
    qsizetype next = 0;
    std::shared_ptr<Value::PeopleVO> current;
};

} // namespace Rad::Iviru::XCanvas
