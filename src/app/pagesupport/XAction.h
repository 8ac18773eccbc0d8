#pragma once
// Actions: units of work with one entry point, plain or with a value-object result, and the bases that run them.

#include "app/state/ValueObject.h"

#include <memory>

namespace Rad::Iviru::Action {

class XAction {
public:
    virtual ~XAction() = default;
    virtual void Execute() = 0;
};

class XActionAsync {
public:
    virtual ~XActionAsync() = default;
    virtual std::shared_ptr<Value::ValueObject> ExecuteAsync() = 0;
};

class BaseAction : public XAction {
public:
    void Execute() override { doExecute(); }

protected:
    BaseAction() = default;
    virtual void doExecute() = 0;
};

// Failures of doExecute reach the caller of ExecuteAsync.
class BaseActionAsync : public XActionAsync {
public:
    std::shared_ptr<Value::ValueObject> ExecuteAsync() override { return doExecute(); }

protected:
    BaseActionAsync() = default;
    virtual std::shared_ptr<Value::ValueObject> doExecute() = 0;
};

} // namespace Rad::Iviru::Action
