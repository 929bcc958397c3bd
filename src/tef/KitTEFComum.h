#pragma once
// The answer record of one TEF operation and its raw content: numbered key/value lines ("001-000 = x",
// kept in key order) as the response files hold them, and the typed properties a driver fills from them.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>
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

// An index outside a list's range: std::out_of_range with the usual "Argument out of range".
[[noreturn]] void ErroIndiceForaDoIntervalo();

// Driver parameters by numeric information code: name and value pairs, names compared without case.
// Writing an empty value removes the pair.
class TKitTEFParametros {
public:
  int Count() const { return int(FPares.size()); }
  void Clear() { FPares.clear(); }
  int IndexOfName(const QString& nome) const;
  QString Values(const QString& nome) const;
  void SetValues(const QString& nome, const QString& valor);
  QString ValueInfo(uint16_t info) const { return Values(QString::number(info)); }
  void SetValueInfo(uint16_t info, const QString& valor) { SetValues(QString::number(info), valor); }
  const QString& Names(int index) const;
  const QString& ValueFromIndex(int index) const;
  // One "name=value" text per pair, in the order they were added.
  QStringList Linhas() const;

private:
  std::vector<std::pair<QString, QString>> FPares;
};

// Texts in the Western code page of the response files and of the TEF client library; a character the
// code page lacks becomes "?".
QString TextoDeAnsi(const QByteArray& b);
QByteArray TextoParaAnsi(const QString& s);

// The key of a numbered field: identification of at least three digits, "-", sequence of three.
QString ChaveTEF(int32_t identificacao, int16_t sequencia);

// A value text of a response line with its typed forms: money with two implied decimals, dates as
// DDMMYYYY, times as HHNNSS, Booleans "1"/"0"; writing 0 stores an empty value.
struct TKitInformacao {
  QString AsString;
  int64_t AsInt64() const;
  // 0 as well for a number beyond 32 bits.
  int32_t AsInteger() const;
  double AsFloat() const;
  // Eight digits DDMMYYYY, or six with the two-digit year in the current century; 0 for a date that
  // does not exist.
  TDateTime AsDate() const;
  TDateTime AsTime() const;
  // DDMMHHNNSS in the current year.
  TDateTime AsTimeStamp() const;
  // YYYYMMDDHHNNSS.
  TDateTime AsTimeStampSQL() const;
  bool AsBoolean() const { return AsString == u"1"; }
  void SetString(const QString& v) { AsString = v; }
  void SetInteger(int64_t v);
  void SetFloat(double v);
  void SetDate(TDateTime v);
  void SetTime(TDateTime v);
  void SetTimeStamp(TDateTime v);
  void SetTimeStampSQL(TDateTime v);
  void SetBoolean(bool v) { AsString = v ? QStringLiteral("1") : QStringLiteral("0"); }
};

class TKitTEFLinha {
public:
  TKitTEFLinha() = default;
  virtual ~TKitTEFLinha() = default;
  TKitTEFLinha(const TKitTEFLinha&) = default;
  TKitTEFLinha& operator=(const TKitTEFLinha&) = default;

  int32_t Identificacao() const { return FIdentificacao; }
  int16_t Sequencia() const { return FSequencia; }
  const TKitInformacao& Informacao() const { return FInformacao; }
  virtual QString Linha() const;
  // Splits the text at the first " = " into key and value; parsed only when the text changes.
  virtual void SetLinha(const QString& texto);
  QString Chave() const;

private:
  QString FLinha;
  int32_t FIdentificacao = 0;
  int16_t FSequencia = 0;
  TKitInformacao FInformacao;
};

// The lines of one response, kept sorted by their text (case-insensitive, one copy of a line). Every
// read returns the one shared line object, overwritten by the next read.
class TKitTEFArquivo {
public:
  virtual ~TKitTEFArquivo() = default;
  TKitTEFArquivo() = default;
  TKitTEFArquivo(const TKitTEFArquivo&) = default;
  TKitTEFArquivo& operator=(const TKitTEFArquivo&) = default;

  int Count() const { return int(FConteudo.size()); }
  const QStringList& Conteudo() const { return FConteudo; }
  void Clear() { FConteudo.clear(); }
  // Replaces the field's line; an empty value removes it.
  virtual void GravaInformacao(const QString& chave, const QString& informacao);
  virtual void GravaInformacao(const QString& chave, const TKitInformacao& informacao)
  {
    GravaInformacao(chave, informacao.AsString);
  }
  virtual void GravaInformacao(int32_t identificacao, int16_t sequencia, const QString& informacao)
  {
    GravaInformacao(ChaveTEF(identificacao, sequencia), informacao);
  }
  virtual void GravaInformacao(int32_t identificacao, int16_t sequencia, const TKitInformacao& informacao)
  {
    GravaInformacao(ChaveTEF(identificacao, sequencia), informacao.AsString);
  }
  virtual const TKitInformacao& LeInformacao(int32_t identificacao, int16_t sequencia)
  {
    return LeLinha(identificacao, sequencia).Informacao();
  }
  virtual const TKitInformacao& LeInformacao(const QString& chave) { return LeLinha(chave).Informacao(); }
  // An absent field reads as "<key> =  ": a single blank.
  virtual const TKitTEFLinha& LeLinha(int32_t identificacao, int16_t sequencia)
  {
    return LeLinha(ChaveTEF(identificacao, sequencia));
  }
  virtual const TKitTEFLinha& LeLinha(const QString& chave);
  int AchaLinha(const QString& chave) const;
  int AchaLinha(int32_t identificacao, int16_t sequencia) const
  {
    return AchaLinha(ChaveTEF(identificacao, sequencia));
  }
  // std::out_of_range outside 0..Count()-1.
  const TKitTEFLinha& GetLinha(int index);
  // Every line ended with CR LF, written whole; a file is left as it was when there is no line. With
  // doFlushToDisk the data reach the disk before it returns.
  void GravarArquivo(const QString& nomeArquivo, bool doFlushToDisk = false) const;
  void LeArquivo(const QString& nomeArquivo);

private:
  void Insere(const QString& linha);
  QStringList FConteudo;
  TKitTEFLinha FLinha;
};

// A list of records by position; Objects outside the range raises ErroIndiceForaDoIntervalo.
template <class T>
class TKitTEFLista {
public:
  TKitTEFLista() = default;
  TKitTEFLista(std::initializer_list<T> itens) : FItens(itens) {}
  int Count() const { return int(FItens.size()); }
  int Add(const T& item)
  {
    FItens.push_back(item);
    return Count() - 1;
  }
  void Insert(int index, const T& item)
  {
    if (index < 0 || index > Count()) ErroIndiceForaDoIntervalo();
    FItens.insert(FItens.begin() + index, item);
  }
  T& Objects(int index)
  {
    if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
    return FItens[size_t(index)];
  }
  const T& Objects(int index) const { return const_cast<TKitTEFLista*>(this)->Objects(index); }
  void Clear() { FItens.clear(); }
  // Empties itself, then adds a copy (the item's own Assign) of every item of the source.
  void Assign(const TKitTEFLista& origem)
  {
    if (&origem == this) return;
    Clear();
    for (const T& i : origem.FItens) {
      T novo;
      novo.Assign(i);
      FItens.push_back(std::move(novo));
    }
  }
  auto begin() const { return FItens.begin(); }
  auto end() const { return FItens.end(); }

private:
  std::vector<T> FItens;
};

struct TKitTEFRespParcela {
  TDateTime Vencimento;
  double Valor = 0;
  QString NSUParcela;
  void Clear() { *this = TKitTEFRespParcela(); }
  void Assign(const TKitTEFRespParcela& o) { *this = o; }
};
using TKitTEFRespParcelas = TKitTEFLista<TKitTEFRespParcela>;

// One bill paid through a bank correspondent. Clear and Assign leave NSUCancelamento as it is.
struct TKitTEFRespCB {
  double Acrescimo = 0;
  TDateTime DataVencimento, DataPagamento;
  double Desconto = 0;
  QString Documento, NSUCancelamento, NSUTransacaoCB;
  int32_t TipoDocumento = 0;
  double ValorOriginal = 0, ValorPago = 0;
  void Clear();
  void Assign(const TKitTEFRespCB& o);
};

// Assign copies the bills, never the two totals.
class TKitTEFRespListaCB : public TKitTEFLista<TKitTEFRespCB> {
public:
  double TotalTitulos = 0, TotalTitulosNaoPago = 0;
};

struct TKitTEFRespNFCeSAT {
  QString CodCredenciadora, CNPJCredenciadora, Bandeira, Autorizacao, DonoCartao, DataExpiracao,
      UltimosQuatroDigitos;
  void Clear() { *this = TKitTEFRespNFCeSAT(); }
  void Assign(const TKitTEFRespNFCeSAT& o) { *this = o; }
};

enum TKitTEFRespParceladoPor { parcNenhum, parcADM, parcLoja };
enum TKitTEFRespTipoOperacao { opOutras, opAvista, opParcelado, opPreDatado };

// The typed properties of a response, apart from its content.
class TKitTEFRespCampos {
public:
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
  TKitTEFRespListaCB CorrespBancarios;
  QString CodigoOperadoraCelular, NomeOperadoraCelular;
  double ValorRecargaCelular = 0;
  QString NumeroRecargaCelular;
  TKitTEFRespParcelas Parcelas;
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

protected:
  QString FPAN;
};

// A response is copied only through Assign, into an object of the class its driver names.
class TKitTEFResp : public TKitTEFRespCampos {
public:
  TKitTEFResp() = default;
  virtual ~TKitTEFResp() = default;
  TKitTEFResp(const TKitTEFResp&) = delete;
  TKitTEFResp& operator=(const TKitTEFResp&) = delete;

  virtual bool TransacaoAprovada() const { return Sucesso; }
  // The source's content and properties (the lists as copies), then ConteudoToProperty.
  virtual void Assign(const TKitTEFResp& origem);
  // Fills the typed properties from the content; a driver's response overrides it.
  virtual void ConteudoToProperty() {}
  // The API's own fields (identification 899); other lines are ignored.
  virtual void ProcessarTipoInterno(const TKitTEFLinha& linha);
  virtual void Clear();
  void LeArquivo(const QString& nomeArquivo);
  const TKitInformacao& LeInformacao(int32_t identificacao, int16_t sequencia)
  {
    return Conteudo.LeInformacao(identificacao, sequencia);
  }

  void SetPAN(const QString& pan);
  void SetCNFEnviado(bool v);
  void SetArqBackup(const QString& v) { ArqBackup = v.trimmed(); }
  const QString& PAN() const { return FPAN; }
  static QByteArray RemoverAspas(const QByteArray& s);
  QString CalcularBIN() const;
  QString CalcularUltimosQuatroDigitos() const;

  TKitTEFArquivo Conteudo;
};

// Creates an empty response of one class: the driver's own, or the base.
using TKitTEFRespClass = std::unique_ptr<TKitTEFResp> (*)();
template <class T>
std::unique_ptr<TKitTEFResp> NovaResposta()
{
  return std::make_unique<T>();
}

// An owning list of responses; a response replaced or deleted is freed.
class TKitTEFRespostas {
public:
  int Count() const { return int(FItens.size()); }
  int Add(std::unique_ptr<TKitTEFResp> r);
  void Insert(int index, std::unique_ptr<TKitTEFResp> r);
  TKitTEFResp* Objects(int index) const;
  void SetObjects(int index, std::unique_ptr<TKitTEFResp> r);
  void Delete(int index);
  int IndexOf(const TKitTEFResp* r) const;
  void Clear() { FItens.clear(); }

private:
  std::vector<std::unique_ptr<TKitTEFResp>> FItens;
};

} // namespace bv::tef
