#pragma once
// The customer layouts of the mirror invoice. Each prints the notes the host
// selected (IN-list rows of key 1) through the host's window, whose variable's
// address the host passes. Errors pass to the caller as exceptions; the
// exports turn them into their error channel.

class QWidget;

namespace mirror {

void ImprimeEspelhoCorvel(QWidget** window);
void ImprimeEspelhoBaltessa(QWidget** window);
void ImprimeEspelhoPelim(QWidget** window);
void ImprimeEspelhoDrumont(QWidget** window);
void ImprimeEspelhoQuesnel(QWidget** window);

} // namespace mirror
