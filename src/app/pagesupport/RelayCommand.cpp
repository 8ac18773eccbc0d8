/*
 * Wraps an action and an optional predicate; Execute runs the action directly, so a caller that
 * wants the guard respected asks CanExecute first.
 */
#include "app/pagesupport/RelayCommand.h"

#include <stdexcept>

namespace Net::Brisvane::Common {

RelayCommand::RelayCommand(std::function<void()> execute) : RelayCommand(std::move(execute), nullptr)
{
}

RelayCommand::RelayCommand(std::function<void()> execute, std::function<bool()> canExecute)
    : _execute(std::move(execute)), _canExecute(std::move(canExecute))
{
    // Checked once here, so that Execute can call the action without testing it.
    if (!_execute)
        throw std::invalid_argument("Value cannot be null. (Parameter 'execute')");
}

bool RelayCommand::CanExecute(const QVariant&) const
{
    return !_canExecute || _canExecute();
}

void RelayCommand::Execute(const QVariant&)
{
    _execute();
}

void RelayCommand::RaiseCanExecuteChanged()
{
    CanExecuteChanged.Raise(*this);
}

} // namespace Net::Brisvane::Common
