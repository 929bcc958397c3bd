#pragma once
// The till's NFC-e housekeeping: the checks of the main window's first showing, switching the till into
// and out of contingency from the screens, and voiding a sale issued in contingency. No state of their
// own: they read and write the till row, the settings rows and the main window's labels.
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TbvNFe;

// The certificate check's verdict: the message to show (empty: none) and whether it may be used.
struct TAvaliacaoCertificado {
  QString Mensagem;
  bool Valido = false;
};

class TNFCe {
public:
  TNFCe() = delete;

  // Homologation or a missing environment: the warnings.
  static void VerificaAmbienteNFCe();
  // A forced contingency: offers to leave it. A contingency entered on a failure ends once it is due to
  // (the settings' time and count) and SEFAZ answers again. Leaving sends the waiting documents; then the
  // numbers still to be voided are shown.
  static void VerificaSaidaContingencia();
  // The numbers of the till that wait for SEFAZ (given up to contingency copies or locally, or authorised in
  // duplicate), shown with what becomes of them (only logged when Exibe is false); false when there is none.
  static bool AvisaNumerosAInutilizar(bool Exibe = true);
  // What the till settled with SEFAZ by itself, and what it could not, shown (not in the kiosk: logged).
  // Those of the issuing object's last settling not told yet.
  static void AvisaAcertos(const TbvNFe& Nfe);
  // Each settlement of that object told as it is made.
  static void AvisaAcertosAoFazer(TbvNFe& Nfe);
  // The text of that notice for the numbers; empty for none.
  static QString TextoNumerosAInutilizar(const QList<int32_t>& Numeros);
  // The notice of leaving contingency (at start and from the sales viewer): how many of the documents
  // waiting were sent.
  static QString TextoSaidaContingencia(int Enviadas, int Total);
  // The notice of a sale whose online attempt put the till into contingency: the reason, and the number
  // issued offline in place of the one given up.
  static QString TextoEntradaContingencia(const QString& Motivo, int32_t NumeroOrigem, int32_t NumeroEmitido);
  // True when the tax rates carry the wrong CFOPs (a rate on 5403, or none on 5405); the message shown.
  static bool CFOPAliquotasInvalidas();
  // The check of the main window's first showing: wrong CFOPs end the program at once (no question, the
  // backup at exit still made).
  static void VerificaCFOPAliquotas();
  // Reads the configured certificate and checks it; true when it may be used.
  static bool VerificaCertificadoDigital();
  // The rule: expired first, then the CNPJ root (8 characters), then the warning at 5 days or less.
  static TAvaliacaoCertificado AvaliaCertificado(TDateTime Agora, TDateTime Validade, const QString& CnpjCertificado,
                                                 const QString& CnpjEmitente);
  // Into contingency, unless the NFC-e settings forbid it; the forced form also sets the shop-wide mark.
  static void EntrarContingencia();
  static void EntrarContingenciaPDV();
  // Out of contingency (not on an offline till), the forced mark cleared: the documents waiting sent, the
  // numbers waiting settled; then the notice of the exit and the numbers still waiting. False on an offline
  // till.
  static bool SairContingencia();
  // Online, what still waits for SEFAZ is settled now: the documents issued offline and left unsent (when
  // the viewer's exit from contingency met no answer) sent, the numbers waiting asked of it, what was done
  // shown; then the numbers still waiting. In contingency only shown. At start and at the shift's end.
  static void AcertaPendenciasSefaz();
  // Voids the NFC-e of a sale issued in contingency (or without NFC-e) with a justification and frees the
  // till. False when refused or cancelled.
  static bool InutilizarNFCe(int32_t codvenda);
};
