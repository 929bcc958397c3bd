#pragma once
// The answer record of one TEF operation and its raw content: numbered key/value lines ("001-000 = x",
// kept in key order) as the response files hold them, and the typed properties a driver fills from them.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace bv::tef {

class EKitTEFErro : public bv::Exception {
public:
  using bv::Exception::Exception;
};
class EKitTEFArquivo : public EKitTEFErro {
public:
  using EKitTEFErro::EKitTEFErro;
};
class EKitTEFAPIErro : public EKitTEFErro {
public:
  using EKitTEFErro::EKitTEFErro;
};

// The key of a numbered field: identification of at least three digits, "-", sequence of three.
QString ChaveTEF(int32_t identificacao, int16_t sequencia);

// A value text of a response line with its typed forms: money with two implied decimals, dates as
// DDMMYYYY, Booleans "1"/"0"; writing 0 stores an empty value.
struct TKitInformacao {
  QString AsString;
  int64_t AsInt64() const;
  int32_t AsInteger() const { return int32_t(AsInt64()); }
  double AsFloat() const;
  TDateTime AsDate() const;
  bool AsBoolean() const { return AsString == u"1"; }
  void SetInteger(int64_t v);
  void SetFloat(double v);
};

class TKitTEFLinha {
public:
  int32_t Identificacao() const { return FIdentificacao; }
  int16_t Sequencia() const { return FSequencia; }
  const TKitInformacao& Informacao() const { return FInformacao; }
  QString Linha() const;
  void SetLinha(const QString& texto);
  QString Chave() const;

private:
  QString FLinha;
  int32_t FIdentificacao = 0;
  int16_t FSequencia = 0;
  TKitInformacao FInformacao;
};

// The lines of one response, kept sorted by their text (case-insensitive, one copy of a line).
class TKitTEFArquivo {
public:
  int Count() const { return int(FConteudo.size()); }
  const QStringList& Conteudo() const { return FConteudo; }
  void Clear() { FConteudo.clear(); }
  // Replaces the field's line; an empty value removes it.
  void GravaInformacao(const QString& chave, const QString& informacao);
  void GravaInformacao(int32_t identificacao, int16_t sequencia, const QString& informacao)
  {
    GravaInformacao(ChaveTEF(identificacao, sequencia), informacao);
  }
  int AchaLinha(const QString& chave) const;
  // An absent field reads as "<key> =  ": a single blank.
  const TKitTEFLinha& LeLinha(const QString& chave);
  const TKitTEFLinha& LeLinha(int32_t identificacao, int16_t sequencia)
  {
    return LeLinha(ChaveTEF(identificacao, sequencia));
  }
  const TKitTEFLinha& GetLinha(int index);
  // Every line ended with CR LF, written whole; a file is left as it was when there is no line.
  void GravarArquivo(const QString& nomeArquivo, bool doFlushToDisk = false) const;
  void LeArquivo(const QString& nomeArquivo);

private:
  void Insere(const QString& linha);
  QStringList FConteudo;
  TKitTEFLinha FLinha;
};

struct TKitTEFRespParcela {
  TDateTime Vencimento;
  double Valor = 0;
  QString NSUParcela;
};

struct TKitTEFRespNFCeSAT {
  QString CodCredenciadora, CNPJCredenciadora, Bandeira, Autorizacao, DonoCartao, DataExpiracao,
      UltimosQuatroDigitos;
};

enum TKitTEFRespParceladoPor { parcNenhum, parcADM, parcLoja };
enum TKitTEFRespTipoOperacao { opOutras, opAvista, opParcelado, opPreDatado };

class TKitTEFResp {
public:
  TKitTEFResp() = default;
  virtual ~TKitTEFResp() = default;
  TKitTEFResp(const TKitTEFResp&) = default;
  TKitTEFResp& operator=(const TKitTEFResp&) = default;

  virtual bool TransacaoAprovada() const { return Sucesso; }
  // Fills the typed properties from the content; a driver's response overrides it.
  virtual void ConteudoToProperty() {}
  // The API's own fields (identification 899); other lines are ignored.
  virtual void ProcessarTipoInterno(const TKitTEFLinha& linha);
  virtual void Clear();
  void LeArquivo(const QString& nomeArquivo);

  void SetPAN(const QString& pan);
  void SetCNFEnviado(bool v);
  void SetArqBackup(const QString& v) { ArqBackup = v.trimmed(); }
  const QString& PAN() const { return FPAN; }
  static QByteArray RemoverAspas(const QByteArray& s);
  QString CalcularBIN() const;
  QString CalcularUltimosQuatroDigitos() const;

  TKitTEFArquivo Conteudo;
  QString Header;
  int32_t ID = 0;
  QString DocumentoVinculado;
  double ValorTotal = 0, ValorOriginal = 0, Saque = 0, Desconto = 0, TaxaServico = 0;
  int32_t Moeda = 0;
  QString CMC7;
  char TipoPessoa = ' ';
  QString DocumentoPessoa;
  TDateTime DataCheque;
  QString Rede, NSU, Finalizacao, StatusTransacao;
  int32_t TipoTransacao = 0;
  QString CodigoAutorizacaoTransacao;
  int64_t NumeroLoteTransacao = 0;
  TDateTime DataHoraTransacaoHost, DataHoraTransacaoLocal;
  int32_t TipoParcelamento = 0, QtdParcelas = 0;
  TDateTime DataPreDatado;
  QString NSUTransacaoCancelada;
  TDateTime DataHoraTransacaoCancelada;
  int32_t QtdLinhasComprovante = 0;
  QString TextoEspecialOperador, TextoEspecialCliente, Autenticacao;
  QString Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC;
  QString NomeAdministradora;
  TDateTime DataHoraTransacaoComprovante;
  QString Trailer, BIN, CodigoBandeiraPadrao;
  QString CodigoOperadoraCelular, NomeOperadoraCelular;
  double ValorRecargaCelular = 0;
  QString NumeroRecargaCelular;
  std::vector<TKitTEFRespParcela> Parcelas;
  QStringList ImagemComprovante1aVia, ImagemComprovante2aVia;
  QString ArqBackup, ArqRespPendente;
  bool Confirmar = false, CNFEnviado = false, ViaClienteReduzida = false;
  TDateTime DataVencimento;
  QString Instituicao, ModalidadePagto, ModalidadePagtoDescrita, ModalidadePagtoExtenso, CodigoRedeAutorizada;
  bool Debito = false, Credito = false, Voucher = false, Digitado = false;
  TKitTEFRespParceladoPor ParceladoPor = parcNenhum;
  double ValorEntradaCDC = 0;
  TDateTime DataEntradaCDC;
  TKitTEFRespTipoOperacao TipoOperacao = opOutras;
  QString QRCode, IdCarteiraDigital, NomeCarteiraDigital, CodigoPSP, NSU_TEF, EndToEndID;
  TKitTEFRespNFCeSAT NFCeSAT;
  int32_t IdPagamento = 0, IdRespostaFiscal = 0;
  QString SerialPOS, Estabelecimento;
  bool Sucesso = false;

private:
  QString FPAN;
};

} // namespace bv::tef
