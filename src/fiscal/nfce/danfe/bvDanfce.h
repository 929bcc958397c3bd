#pragma once
// The output side of the NFC-e: the settings the receipt layouts take from the shop's configuration,
// printing the DANFCe of a sale (and its cancellation receipt), the receipt as PDF bytes, and sending it
// by e-mail (PDF and XML) and through the WhatsApp message service. Each entry point takes the document
// and the settings it needs, so the issuing object only reads its rows and calls here.
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>

namespace kit {

// The print columns of configuracao / configuracao2 and the station's printers.
struct TConfDanfce {
  int Rel_largura = 302;
  double Rel_margemtopo = 2, Rel_margemfundo = 2, Rel_margemesquerda = 1, Rel_margemdireita = 1;
  int Rel_larguralogo = 77, Rel_algutalogo = 50;
  bool Pdvvisualizarimpressoes = false;
  bool Pdvexibirdescontoacrescimoitem = true;
  bool Pdvimprimiemumalinha = false;
  int Pdvtamanhofonteprodutocupom = 7;  // points
  int Rel_danfcasasdecimais = 3;
  QString Logo;             // TController_Configuracao::GetLogoDataString
  QString ImpressoraNFCe;   // the station's receipt printer
  QString ImpressoraDireta; // set: prints there, never previews
  QString PathPDF;          // the NF-e document folder
  QString Sistema = QStringLiteral("TaliscopePDV"), Site;
  QString QuebraDeLinha;    // the NF-e settings' line-break character
};

// configuracaonfce's e-mail columns.
struct TConfEmailNfce {
  QString Host, Porta, Usuario, Senha;
  QString Assunto, Mensagem;
  QString CaCertificados; // authorities to trust instead of the system's; empty: the system's
  bool SSL = false;       // implicit TLS on 465; STARTTLS otherwise
};

// What the e-mail placeholders take from the sale.
struct TDadosVendaEmail {
  QString NumeroNF;       // [n]
  Currency ValorTotalNF;  // [vt]
  QString Chave;          // [ca]: the NFC-e row's key
  QString HoraSaida;      // [h]
  TDateTime DataSaida;    // [d]
};

// The texts a sale's document was written from, in the order the document holds them.
struct TTextosOrigem {
  QStringList Itens;      // descriptions, one per item
  QStringList Pagamentos; // payment form names, one per payment
  QString RazaoSocial, NomeFantasia, Logradouro, Complemento, Bairro, Cidade;
};

class TbvDanfce {
public:
  // The text for the receipt: the source text when the document's text is that text without its accents
  // (and with single blanks), as the document may be written; otherwise the document's text.
  static QString ComAcentos(const QString& doDocumento, const QString& origem);
  // The document's printed texts given back their accents from the sale's own texts. Only for printing:
  // the stored document is not changed.
  static void RestauraAcentos(nfe::TNFe& NFe, const TTextosOrigem& origem);

  // Settings common to every receipt layout.
  static void ConfiguraDanfe(TKitDFeDANFeReport& danfe, const TConfDanfce& conf);
  // The roll layout as the printer gets it.
  static void ConfiguraDanfePrint(TKitNFeDANFCeFortes& danfe, const TConfDanfce& conf);
  // The template layout of the PDFs: no margins, the QR code at the side ("Report/NFCe_Normal.fr3", 80 mm)
  // or below ("Report/NFCe_Pos.fr3", 58 mm), and the event and voiding templates.
  static void ConfiguraDanfeApp(TKitNFeDANFCEFR& danfe, const TConfDanfce& conf, bool Pos);

  // The copies of a sale's receipt, as ViaConsumidor of each: a contingency document not yet authorised
  // prints the consumer's copy and then the shop's; any other prints once.
  static QList<bool> ViasDoCupom(const nfe::TNFe& NFe);
  // Prints the DANFCe of a sale whose NFC-e row has the status; for "Cancelada" the cancellation receipt
  // follows. Answers the notice for the operator when there is nothing to print ("" when printed); raises
  // on a failure of the printer or the layout, at once when no queue answers.
  static QString Imprimir80C(const nfe::TNFe* NFe, bool ExisteNFCe, const QString& Status, const TConfDanfce& conf);
  // The receipt as PDF: 80 mm with the QR code at the side, or 58 mm with it below (Cupom56). Raises.
  static QByteArray PDFCupom(const nfe::TNFe& NFe, const TConfDanfce& conf, bool Cupom56);
  // The A4 DANFE of an entry invoice's XML as PDF in the folder, named "<number> - <key>.pdf". Never
  // raises: answers "" when written (or when there is no XML), else why not.
  static QString SalvarPDFEntrada(const QByteArray& ArquivoXML, const QString& Caminho, const QString& NumeroNF,
                                  const QString& ChaveAcesso);
  // Sends the XML and the PDF; never raises: every failure is the result text.
  static QString EnviarEmail(const nfe::TNFe& NFe, const QByteArray& XML, const TConfEmailNfce& email,
                             const TDadosVendaEmail& venda, const QString& aEmail, const QString& RazaoSocial,
                             const TConfDanfce& conf);
  // Posts the PDF to the message service at UrlServico; never raises: every failure is the result text.
  static QString EnviarWhatsapp(const nfe::TNFe& NFe, const QString& Token, const QString& UrlServico,
                                const QString& WhatsApp, const TConfDanfce& conf, const QString& CaCertificados = {});

  // The subject or body with its placeholders filled, case-insensitively.
  static QString PreencheModelo(QString modelo, const TDadosVendaEmail& venda);
  // "Not Found" for 404: the status text of an HTTP answer.
  static QString TextoStatusHttp(int status);
};

} // namespace kit
