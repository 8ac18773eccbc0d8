/*
 * Passes every setter through apply(), which logs the call, changes the selected objects and then,
 * if the shared XSingleton says so, stores copies of them as an undo state. Getters named for the
 * first selected object read the front one live, or give an empty value when nothing is selected.
 * select() has to come before the setters, since it stores the baseline that undoStates() leaves
 * out of its count and Undo() never removes.
 */
#pragma once
// A stand-in for the designer page behind the barcode panel: it records every setter call and every undo
// state, and applies the setters to real barcode objects, so that tests see both the calls and their effect.
// An undo state is a copy of every object, taken after a setter while XSingleton.SaveUndoState is set.

#include "panels/object/BarcodePanelDesigner.h"

#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace panelstesting {

using Rad::Iviru::XCanvas::XBarcode;
using Rad::Iviru::XCanvas::XShape;

class FakeBarcodeDesigner : public ApplicationSettings::BarcodePanelDesigner {
public:
    // Only a reference is kept, so the state must outlive the designer; a test may switch
    // SaveUndoState at any time and the next setter sees it.
    explicit FakeBarcodeDesigner(Rad::Iviru::Util::XSingleton& state) : m_state(state) {}

    // The selected objects; the first undo state is taken here.
    void select(std::vector<std::shared_ptr<XShape>> shapes)
    {
        objects = std::move(shapes);
        // The copies are taken after objects has been replaced, and assign() drops the history of
        // an earlier selection.
        states.assign(1, copies());
        calls.clear();
    }

    // The baseline is not counted: after select() and two recorded setters there are three entries
    // and the result is 2.
    int undoStates() const { return int(states.size()) - 1; }
    // Goes back one undo state: the objects become copies of the state before the last.
    void Undo()
    {
        // The last remaining entry is the baseline; with nothing recorded after it there is
        // nothing to undo.
        if (states.size() < 2)
            return;
        states.pop_back();
        // Copied again, so that later setters do not alter the stored state. The objects are new
        // ones: pointers and references taken before Undo() no longer show the current selection.
        objects = copiesOf(states.back());
    }
    // The cast is unchecked, so the object at i must really be an XBarcode. An index out of range
    // throws from at().
    XBarcode& barcode(int i = 0) { return static_cast<XBarcode&>(*objects.at(i)); }

    void SetBarcodeName(const QString& v) override
    {
        // The lambda may capture v by reference because apply() runs it before returning and does
        // not keep it.
        apply("SetBarcodeName", v, [&](XShape& s) { s.ReplaceBarcodeName(v); });
    }
    void SetBarcodeEmbedded(int v) override
    {
        apply("SetBarcodeEmbedded", QString::number(v), [&](XShape& s) { s.ReplaceBarcodeEmbedded(v); });
    }
    void SetBarcodeCheck(int v) override
    {
        apply("SetBarcodeCheck", QString::number(v), [&](XShape& s) { s.ReplaceBarcodeCheck(v); });
    }
    void SetBarcodeFont(const QString& v) override
    {
        apply("SetBarcodeFont", v, [&](XShape& s) { s.ReplaceBarcodeFontName(v); });
    }
    void SetBarcodeFontSize(double v) override
    {
        apply("SetBarcodeFontSize", QString::number(v), [&](XShape& s) { s.ReplaceBarcodeFontSize(v); });
    }
    void SetBarcodeFontColor(const QColor& v) override
    {
        // Logged with alpha, so opaque red appears as #ffff0000 and a change of transparency alone
        // is visible in the log.
        apply("SetBarcodeFontColor", v.name(QColor::HexArgb), [&](XShape& s) { s.ReplaceBarcodeFontColor(v); });
    }
    void SetFont(const QString& v) override
    {
        apply("SetFont", v, [&](XShape& s) { s.ReplaceFontName(v); });
    }
    void SetFontSize(double v) override
    {
        apply("SetFontSize", QString::number(v), [&](XShape& s) { s.ReplaceFontSize(v); });
    }
    void SetFontColor(const QColor& v) override
    {
        apply("SetFontColor", v.name(QColor::HexArgb), [&](XShape& s) { s.ReplaceFontColor(v); });
    }
    void SetFillColor(const QColor& v) override
    {
        apply("SetFillColor", v.name(QColor::HexArgb), [&](XShape& s) { s.ReplaceFillColor(v); });
    }
    void SetText(const QString& v) override
    {
        apply("SetText", v, [&](XShape& s) { s.ReplaceText(v); });
    }
    void SetvCardText(const QString& v) override
    {
        apply("SetvCardText", v, [&](XShape& s) { s.ReplacevCardText(v); });
    }
    void SetTextType(std::shared_ptr<Rad::Iviru::Value::TextTypeVO> v) override
    {
        // A null text type is allowed and is logged as SetTextType().
        apply("SetTextType", v ? v->Name : QString(), [&](XShape& s) { s.ReplaceTextType(v); });
    }

    void SetECC(const QString& v) override
    {
        apply("SetECC", v, [&](XShape& s) { s.ReplaceECC(v); });
    }
    void SetMask(const QString& v) override
    {
        apply("SetMask", v, [&](XShape& s) { s.ReplaceMask(v); });
    }
    void SetBarcodePointSize(double v) override
    {
        apply("SetBarcodePointSize", QString::number(v), [&](XShape& s) { s.ReplaceBarcodePointSize(v); });
    }

    int GetSelectionObjectsCount() const override { return int(objects.size()); }
    bool GetSelectionObjectsAllQRCode() const override
    {
        // One object of another symbology is enough for false; an empty selection gives true.
        for (const auto& s : objects) {
            if (s->BarcodeName != QLatin1String("QR Code"))
                return false;
        }
        return true;
    }
    std::shared_ptr<Rad::Iviru::Value::TextTypeVO> FirstSelectedTextType() const override
    {
        return objects.empty() ? nullptr : objects.front()->TextType;
    }
    QString FirstSelectedText() const override { return objects.empty() ? QString() : objects.front()->TextValue; }
    QString FirstSelectedECC() const override { return objects.empty() ? QString() : objects.front()->ECCLevel; }
    QString FirstSelectedMask() const override { return objects.empty() ? QString() : objects.front()->Mask; }
    std::shared_ptr<const XShape> FirstSelectedObject() const override
    {
        // This is the live object and not a copy, so the caller sees the effect of later setters
        // through it.
        return objects.empty() ? nullptr : objects.front();
    }

    std::vector<std::shared_ptr<XShape>> objects;
    QStringList calls; // "Setter(value)", and "undo" after each recorded state

private:
    using Copies = std::vector<std::shared_ptr<XShape>>;

    // Clones each object. Storing the pointers themselves would make every undo state share the
    // objects that the next setter changes.
    static Copies copiesOf(const Copies& shapes)
    {
        Copies out;
        for (const auto& s : shapes)
            out.push_back(s->Clone());
        return out;
    }
    Copies copies() const { return copiesOf(objects); }

    void apply(const char* setter, const QString& value, const std::function<void(XShape&)>& change)
    {
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(setter), value);
        // With nothing selected the loop does nothing, yet the call is still logged and a state
        // may still be stored.
        for (const auto& s : objects)
            change(*s);
        // Checked after the change, so a state holds the result of its setter. A caller that
        // clears the flag for all but the last of several setters gets a single state for the
        // group.
        if (m_state.SaveUndoState) {
            states.push_back(copies());
            calls << QStringLiteral("undo");
        }
    }

    Rad::Iviru::Util::XSingleton& m_state;
    // Oldest first: the front is the baseline from select(), the back the latest recorded state.
    std::vector<Copies> states;
};

} // namespace panelstesting
