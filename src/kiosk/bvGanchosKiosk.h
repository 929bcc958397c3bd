#pragma once
// The kiosk's windows, shown by kiosk/ui (bv::LigaKioskUi) for the kiosk's routines. Each is optional:
// while empty, the step answers as written beside it.
#include "platform/rtl/bvGancho.h"

#include <QByteArray>
#include <QString>

namespace bv::kiosk::ganchos {

using U = bv::TUsoGancho;

// The start screen, modal for the rest of the run. Empty: nothing is shown.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<void()> MostraPrincipal{"MostraPrincipalAutoAtendimento", U::Opcional};
// The photo window; true with the photo's JPEG bytes when taken. Empty: false (the turn ends).
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<bool(QByteArray& Foto)> MostraTirarFoto{"MostraTirarFotoAutoAtendimento", U::Opcional};
// The CPF/CNPJ keypad; true with the document's digits. Empty: false.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<bool(QString& Cpf)> MostraSolicitaCPF{"MostraSolicitaCPFAutoAtendimento", U::Opcional};
// The phone keypad; true with the number's digits. Empty: false.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<bool(QString& Telefone)> MostraSolicitaTelefone{"MostraSolicitaTelefoneAutoAtendimento",
                                                             U::Opcional};
// The sale window of the first layout (scanner), modal until the turn ends. Empty: nothing.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<void()> MostraVenda{"MostraVendaAutoAtendimento", U::Opcional};
// The sale window of the second layout (product tiles). Empty: nothing.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<void()> MostraVendaModelo2{"MostraVendaModelo2AutoAtendimento", U::Opcional};
// The payment choice over the payment screen. Empty: nothing.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<void()> MostraSelecionaFP{"MostraSelecionaFPAutoAtendimento", U::Opcional};
// Dismisses every window above the start screen (messages, kiosk windows, the payment screen). Empty:
// nothing.
// Filled by: kiosk/ui (bv::LigaKioskUi)
inline Gancho<void()> DispensaJanelas{"DispensaJanelasAutoAtendimento", U::Opcional};

} // namespace bv::kiosk::ganchos
