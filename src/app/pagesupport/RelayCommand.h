#pragma once
// A command that runs an action, optionally guarded by a predicate that tells whether it can run now.

#include "app/pagesupport/Event.h"

#include <QVariant>

#include <functional>

namespace Net::Brisvane::Common {

class RelayCommand {
public:
    using CanExecuteChangedEvent = Event<RelayCommand&>;

    // Throws std::invalid_argument naming "execute" when `execute` is empty.
    explicit RelayCommand(std::function<void()> execute);
    RelayCommand(std::function<void()> execute, std::function<bool()> canExecute);

    // The parameters are not used: the action and the predicate take none.
    bool CanExecute(const QVariant& parameter = {}) const;
    // Runs the action without asking the predicate.
    void Execute(const QVariant& parameter = {});

    void RaiseCanExecuteChanged();

    CanExecuteChangedEvent CanExecuteChanged;

private:
    std::function<void()> _execute;
    std::function<bool()> _canExecute;
};

} // namespace Net::Brisvane::Common
