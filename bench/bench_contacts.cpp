// Reading an address book of 2,000 contacts (vCard 3.0 with folded lines and 2.1 quoted-printable cards) into
// contact records, and the picker's list of them built and shown: the user waits for both after picking a file.
#include "BenchApplication.h"

#include "panels/document/ContactRecords.h"
#include "platform/ContactPicker.h"
#include "platform/VCardReader.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

// Builds the vCard text that both benchmarks start from: one parses it and converts its contacts
// on every iteration, the other parses it once and times only the picker dialog over the result.
// Even indices give 3.0 cards and odd ones 2.1 cards, so 2000 contacts are 1000 of each.
QByteArray AddressBook(int contacts)
{
    QByteArray book;
    for (int i = 0; i < contacts; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 2 == 0) {
            // The address is folded inside a word: unfolding drops the line break and the one
            // space after it, so Fol and ded join to Folded.
            book += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Family" + n + ";Given" + n + ";;;\r\nFN:Given" + n + " Family" + n
                    + "\r\nEMAIL;TYPE=INTERNET,HOME:given" + n + "@example.org\r\nEMAIL;TYPE=WORK:g" + n
                    + "@work.example\r\nTEL;TYPE=CELL:+1 555 " + n + "\r\nTEL;TYPE=HOME,VOICE:+1 556 " + n
                    + "\r\nADR;TYPE=HOME:;;" + n + " A Street With A Long Name That Has To Be Fol\r\n ded;Town;Region;"
                    + n + ";Country\r\nNOTE:line one\\nline two\\, with escapes\r\nEND:VCARD\r\n";
        } else {
            // The = that ends the street's first line is a quoted-printable soft break, so the 1
            // before it and the 0 after it form the house number 10.
            book += "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller" + n
                    + ";J=C3=BCrgen\r\nTEL;CELL;VOICE:+49 170 " + n
                    + "\r\nADR;WORK;ENCODING=QUOTED-PRINTABLE:;;Stra=C3=9Fe 1=\r\n0;Berlin;;10623;DE\r\nEND:VCARD\r\n";
        }
    }
    return book;
}

void BM_ReadAddressBook(benchmark::State& state)
{
    const QByteArray book = AddressBook(int(state.range(0)));
    for (auto _ : state) {
        const platform::VCardReader::Result read = platform::VCardReader::Read(book);
        int people = 0;
        for (const platform::Contact& contact : read.contacts)
            people += ApplicationSettings::ContactRecords::ToPeople(contact).Name.isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(people);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * book.size());
}
BENCHMARK(BM_ReadAddressBook)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ListAddressBook(benchmark::State& state)
{
    benchsupport::ensureApplication();
    const platform::VCardReader::Result read = platform::VCardReader::Read(AddressBook(int(state.range(0))));
    for (auto _ : state) {
        platform::ContactSelectionDialog dialog(read.contacts);
        dialog.show();
        // Runs the events that show() has queued, so that they count in the timing without a
        // blocking dialog loop.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List->count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListAddressBook)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
