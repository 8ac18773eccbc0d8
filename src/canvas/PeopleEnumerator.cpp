#include "canvas/PeopleEnumerator.h"

namespace Rad::Iviru::XCanvas {

void PeopleEnumerator::Restart(const List& list)
{
    started = true;
    walked = list;
    next = 0;
    current.reset();
}

bool PeopleEnumerator::MoveNext(const List& list)
{
    // Equal lists hold the same contact objects in the same order; one that only detached its storage still is
    // the same list.
    if (!started || list != walked)
        return false;
    if (next < walked.size()) {
        current = walked.at(next);
        ++next;
    } else {
        current.reset();
    }
    return true;
}

} // namespace Rad::Iviru::XCanvas
