// A data object owns what its members reference; destroying it destroys the
// tree: array items first, in order, then directly referenced objects.

#include "ws/Types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ws;

// Holds addresses in order of destruction. They serve for comparison and must not be dereferenced,
// since the objects are gone by the time the list is read.
std::vector<const soap::TRemotable*> g_destroyed;
// A plain function cannot capture a local list, which is why it writes to the one at namespace
// level.
void record(const soap::TRemotable* o)
{
    g_destroyed.push_back(o);
}

TEST(Ownership, DestroyingALoadRecordDestroysItsNotesAndSender)
{
    // The live count is shared by the whole process, so the tests compare against a starting value
    // instead of zero.
    const long before = soap::TRemotable::liveInstances();
    auto carga = std::make_unique<WebService_Carga::CargaIntegracao>();
    std::vector<const soap::TRemotable*> notes;
    std::vector<std::unique_ptr<Embarcador_NFe::NotaFiscal2>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_unique<Embarcador_NFe::NotaFiscal2>());
        // The address is noted before ownership moves into the record, after which items no longer
        // holds the notes.
        notes.push_back(items.back().get());
    }
    carga->setNotasFiscais(std::move(items));
    auto sender = std::make_unique<Embarcador_Pessoas::Pessoa2>();
    const soap::TRemotable* senderPtr = sender.get();
    carga->setRemetente(std::move(sender));
    carga->setCubagemTotal(soap::TXSDecimal::fromDouble(1.5));
    // Five is the record, three notes and the sender. The decimal set just above does not count as
    // a live instance.
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 5);

    const soap::TRemotable* cargaPtr = carga.get();
    // The list is cleared and the observer set right around the reset, so that just this tree's
    // destruction is recorded.
    g_destroyed.clear();
    soap::TRemotable::setDestroyObserver(&record);
    carga.reset();
    soap::TRemotable::setDestroyObserver(nullptr);

    EXPECT_EQ(soap::TRemotable::liveInstances(), before);
    EXPECT_EQ(g_destroyed,
              (std::vector<const soap::TRemotable*>{notes[0], notes[1], notes[2], senderPtr, cargaPtr}));
}

TEST(Ownership, ASetterReplacingAnObjectDestroysTheOldOne)
{
    const long before = soap::TRemotable::liveInstances();
    WebService_Carga::CargaIntegracao carga;
    carga.setRemetente(std::make_unique<Embarcador_Pessoas::Pessoa2>());
    carga.setRemetente(std::make_unique<Embarcador_Pessoas::Pessoa>()); // an element object fits too
    // Two are alive: the record and the second sender. Had the first sender survived its
    // replacement, the count would be three.
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 2);
    // Setting null destroys the held object but still marks the member as specified, which differs
    // from never having set it.
    carga.setRemetente(nullptr);
    EXPECT_TRUE(carga.Remetente_Specified());
    EXPECT_EQ(soap::TRemotable::liveInstances(), before + 1);
}

} // namespace
