#pragma once
// A window probe for the program's end-to-end tests: with BV_SONDA naming a local socket path, the program
// listens there (owner only) and answers one line per request line about its own windows. Names are
// objectNames: "J" a visible top-level window, "J/C" a control below it.
//   janelas      the visible top-level windows, "nome:classe" separated by spaces
//   foco J       the name of J's focus control (the one that takes the keys while J is active), "-" when none
//   visivel X    "1" when X is visible and enabled, else "0"
//   texto X      the text of the label, edit or button X ("-" when there is none)
//   linhas X     the rows of the list, table or combo box X ("-" when X is none of them)
//   propriedade X p   the property p of X as text ("-" when X is not there)
//   janela J     the window system's id of the window J ("-" when J is not shown)
//   clica X      "ok", then a click on the button X (or a press at its centre), or "nao" when X is not
//                visible and enabled or a modal window above it takes the clicks
//   controles J  the named controls of J: "nome:classe:visivel:habilitado" separated by spaces
// Without BV_SONDA nothing is listened on.
// These ways in are built only with BV_GANCHOS_TESTE (the test tree): a shop's program has neither.
namespace bv::app {

void IniciaSonda();
// With BV_ENCERRA_APOS_ETAPA naming a performance step, the program ends with code 86 right after that
// step (tests stop the till there to see that a restart loses and doubles nothing). Call after the wiring.
void IniciaEncerramentoEmEtapa();
// With BV_FALHA_NA_PARTIDA set, raises an error of that text (tests see a failed start told and ended).
void FalhaNaPartida();

} // namespace bv::app
