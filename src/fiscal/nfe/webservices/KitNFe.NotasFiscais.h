#pragma once
// The documents the NF-e component works on: each one's model, its writer and reader, its XML texts,
// file name and validation messages.
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/signing/KitNFeConfiguracoes.h"

#include <QString>

#include <memory>

class QIODevice;
#include <vector>

namespace kit {

namespace nfe {
class TNFeXmlWriter;
}
class TKitDFeDANFeReport;
class TKitNFe;
class TNotasFiscais;

class NotaFiscal {
public:
  explicit NotaFiscal(TNotasFiscais& ALista);
  ~NotaFiscal();
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;

  nfe::TNFe& NFe() { return *FNFe; }
  const nfe::TNFe& NFe() const { return *FNFe; }

  // Writes the model as XML (the writer's options from the settings); the text becomes XMLOriginal.
  QString GerarXML();
  // Writes the model once and signs that tree; the signature is read back into the model, and an NFC-e's
  // QR code group (outside the signed part) is added to the same tree. A document its schema refuses
  // raises as Validar does and is neither kept signed nor saved.
  void Assinar();
  // Raises EKitNFeException when the document does not pass its schema.
  void Validar();
  bool VerificarAssinatura();
  // Reads a text into the model; the text becomes XMLOriginal.
  bool LerXML(const QString& AXML);
  bool GravarXML(const QString& NomeArquivo = {}, const QString& PathArquivo = {});
  // Through the component's print layout; without one they raise "Componente DA" + "NFCe"/"NFe" +
  // " não associado.".
  void Imprimir();
  void ImprimirPDF();
  // The PDF into the stream, emptied first; true.
  bool ImprimirPDF(QIODevice& AStream);
  // The XML (generated first when empty) as UTF-8 bytes.
  QByteArray GravarStream();
  // Mails the XML (named by the key) and, with EnviaPDF and a print layout, the PDF, which is removed
  // afterwards unless ManterPDFSalvo.
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                   bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                   const QStringList& sReplyTo = {}, bool ManterPDFSalvo = true,
                   const QStringList& sBCC = {});
  QString CalcularNomeArquivoCompleto(QString NomeArquivo = {}, QString PathArquivo = {});

  QString XMLOriginal() const { return FXMLOriginal; }
  // Normalised to UTF-8 with its declaration; XMLAssinado follows when the text carries a signature.
  void SetXMLOriginal(const QString& AValue);
  // The same text; written, it is read into the model.
  QString XML() const { return FXMLOriginal; }
  void SetXML(const QString& AValue) { LerXML(AValue); }
  // Signs first when empty.
  QString XMLAssinado();
  // The text carries its signature already (signed here, or loaded signed) and the document still holds it
  // (a signature cleared asks for a new one).
  bool Assinada() const;
  QString Alertas() const { return FAlertas; }
  QString ErroValidacao() const { return FErroValidacao; }
  QString ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
  QString NomeArq;

  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;
  int cStat() const { return FNFe->procNFe.cStat; }
  QString Msg() const { return FNFe->procNFe.xMotivo; }
  QString NumID() const;
  // The writer with the options of the settings (GerarXML and Assinar build with it).
  void ConfigurarWriter(nfe::TNFeXmlWriter& w) const;

private:
  TKitDFeDANFeReport& Layout() const;
  // Checks the text against the document's schema; raises EKitNFeException with ErroValidacao when refused.
  void ValidarXml(const QString& AXML);
  TNotasFiscais& FLista;
  std::unique_ptr<nfe::TNFe> FNFe;
  QString FXMLOriginal, FXMLAssinado, FAlertas, FErroValidacao, FErroValidacaoCompleto;
  // The last text that passed its schema.
  QString FXMLValidado;
};

class TNotasFiscais {
public:
  explicit TNotasFiscais(TKitNFe& AOwner) : FKitNFe(AOwner) {}
  TNotasFiscais(const TNotasFiscais&) = delete;
  TNotasFiscais& operator=(const TNotasFiscais&) = delete;

  TKitNFe& KitNFe() const { return FKitNFe; }
  TConfiguracoesNFe& Configuracoes() const;

  NotaFiscal& Add();
  // A new document at Index (0 to Count); another index raises.
  NotaFiscal& Insert(int Index);
  NotaFiscal& Items(int Index) const;
  int Count() const { return int(FItens.size()); }
  int IndexOf(const NotaFiscal& ANota) const;
  void Clear() { FItens.clear(); }

  void GerarNFe();
  void Assinar();
  // Signs only the documents not signed yet: one loaded signed goes as it was signed.
  void AssinarNaoAssinadas();
  void Validar();
  bool VerificarAssinatura(QString& Erros);

  // Splits a text into its documents (plain NFe or processed nfeProc) and adds each one.
  bool LoadFromString(const QString& AXMLString, bool AGerarNFe = false);
  // Raises "Arquivo: <name> não encontrado." for a missing file.
  bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = false);
  // The rest of the stream, read as a file is.
  bool LoadFromStream(QIODevice& AStream, bool AGerarNFe = false);
  bool GravarXML(const QString& APathNomeArquivo = {});
  // The print layout, asked with no document, prints the documents of the list; without one they raise
  // "Componente DANFE não associado.".
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirResumidoPDF();
  // The stream forms empty the stream, then the layout writes into it.
  void ImprimirPDF(QIODevice& AStream);
  void ImprimirResumidoPDF(QIODevice& AStream);

private:
  TKitDFeDANFeReport& Layout() const;
  TKitNFe& FKitNFe;
  std::vector<std::unique_ptr<NotaFiscal>> FItens;
};

} // namespace kit
