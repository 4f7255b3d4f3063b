/*
 * Keeps one shared pointer to the interaction that answers dialogs and falls back to a
 * QtInteraction, built on first use, while none is installed.
 */
#include "ui/Interaction.h"

#include "ui/QtInteraction.h"

namespace ui {

namespace {

Interaction*& installed()
{
    static Interaction* interaction = nullptr;
    return interaction;
}

} // namespace

Interaction::~Interaction() = default;

Interaction& Interaction::current()
{
    if (Interaction* interaction = installed())
        return *interaction;
    static QtInteraction qtInteraction;
    return qtInteraction;
}

Interaction* Interaction::setCurrent(Interaction* interaction)
{
    Interaction* previous = installed();
    installed() = interaction;
    return previous;
}

ScopedInteraction::ScopedInteraction(Interaction& interaction)
    : previous_(Interaction::setCurrent(&interaction))
{
}

ScopedInteraction::~ScopedInteraction()
{
    // Puts back what was installed before, so nested scopes must end in reverse order of their
    // creation.
    Interaction::setCurrent(previous_);
}

} // namespace ui
