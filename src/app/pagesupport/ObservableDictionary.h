#pragma once
// The view model of a page: an observable map from text to any value.

#include "app/pagesupport/ObservableMap.h"

#include <QString>
#include <QVariant>

namespace App1::Common {

class ObservableDictionary : public Net::Brisvane::Common::ObservableMap<QString, QVariant> {};

} // namespace App1::Common
