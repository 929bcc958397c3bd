/*
 * Holds the data of a recurrence as a tree of JSON objects. Each class takes the name of its
 * object in the constructor and supplies the same operations to clear, test for emptiness, write
 * and read, so a containing class can forward each of them to its parts. Parts are held by value,
 * so a recurrence owns its whole tree and nothing has to be freed separately. Some setters cut or
 * check what callers give, while plain public members take it as it comes.
 */
#pragma once
// The recurrence and its parts (value, link, closing, activation, QR data), which recurrence requests,
// recurring charges and recurrence locations embed as well. Date-times here are plain ("...Z", no zone
// applied); absent members read as empty.
#include "pix/KitPIXSchemasGrupos.h"
#include "pix/KitPIXSchemasRecAtualizacao.h"
#include "pix/KitPIXSchemasRecParticipantes.h"

namespace kit::pix {

class TKitPIXRecVinculo : public TKitPIXSchema {
public:
  explicit TKitPIXRecVinculo(const QString& nomeObjeto = QStringLiteral("vinculo")) : TKitPIXSchema(nomeObjeto)
  {
    // Runs once the members are built. A virtual call made in a constructor reaches this class's
    // own version, not that of a class derived from it.
    Clear();
  }
  const QString& contrato() const { return contrato_; }
  const QString& objeto() const { return objeto_; }
  // Setting the text already held changes nothing, so a longer one that came in by another way is
  // not cut by being set to itself. Any other text keeps its first 35 characters: of 40 given, the
  // last 5 are dropped.
  void Setcontrato(const QString& v) { if (v != contrato_) contrato_ = v.left(35); }
  void Setobjeto(const QString& v) { objeto_ = v.left(35); }
  // Offers only cpf, cnpj and nome to callers; the other participant fields are hidden but still
  // take part in reading and writing.
  TKitPIXRecDevedor devedor;
  void Assign(const TKitPIXRecVinculo& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString contrato_, objeto_;
};

class TKitPIXRecValor : public TKitPIXSchema {
public:
  explicit TKitPIXRecValor(const QString& nomeObjeto = QStringLiteral("valor")) : TKitPIXSchema(nomeObjeto) {}
  Currency valorRec, valorMinimoRecebedor;
  void Assign(const TKitPIXRecValor& o) { *this = o; }
  void Clear() override { valorRec = valorMinimoRecebedor = Currency(); }
  // Zero doubles as "not set": an amount of 0.00 cannot be told from an absent one, and one amount
  // other than zero is enough to make the object count as filled.
  bool IsEmpty() const override { return valorRec == Currency() && valorMinimoRecebedor == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXRecRejeicao : public TKitPIXSchema {
public:
  explicit TKitPIXRecRejeicao(const QString& nomeObjeto = QStringLiteral("rejeicao")) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXCodRejeicao codigo = TKitPIXCodRejeicao::crjNENHUM;
  const QString& descricao() const { return descricao_; }
  // Longer text is cut without an error. The limit counts UTF-16 units, so a character outside the
  // basic plane uses two of the 105.
  void Setdescricao(const QString& v) { descricao_ = v.left(105); }
  void Assign(const TKitPIXRecRejeicao& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString descricao_;
};

class TKitPIXRecCancelamento : public TKitPIXSchema {
public:
  explicit TKitPIXRecCancelamento(const QString& nomeObjeto = QStringLiteral("cancelamento"))
      : TKitPIXSchema(nomeObjeto)
  {
  }
  TKitPIXCodCancelamento codigo = TKitPIXCodCancelamento::cclNENHUM;
  const QString& descricao() const { return descricao_; }
  void Setdescricao(const QString& v) { descricao_ = v.left(105); }
  TKitPIXSolicitante solicitante = TKitPIXSolicitante::sttNENHUM;
  void Assign(const TKitPIXRecCancelamento& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString descricao_;
};

class TKitPIXRecEncerramento : public TKitPIXSchema {
public:
  explicit TKitPIXRecEncerramento(const QString& nomeObjeto = QStringLiteral("encerramento"))
      : TKitPIXSchema(nomeObjeto)
  {
  }
  TKitPIXRecRejeicao rejeicao;
  TKitPIXRecCancelamento cancelamento;
  void Assign(const TKitPIXRecEncerramento& o) { *this = o; }
  void Clear() override;
  // Either part alone makes the closing count as filled. Nothing here prevents both from being set
  // at once.
  bool IsEmpty() const override { return rejeicao.IsEmpty() && cancelamento.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXRecDadosJornada : public TKitPIXSchema {
public:
  explicit TKitPIXRecDadosJornada(const QString& nomeObjeto = QStringLiteral("dadosJornada"))
      : TKitPIXSchema(nomeObjeto)
  {
  }
  // Stored without trimming or length check; a caller that needs those must pass the text through
  // PIXTxIdAceito first.
  QString txid;
  void Assign(const TKitPIXRecDadosJornada& o) { *this = o; }
  void Clear() override { txid.clear(); }
  bool IsEmpty() const override { return txid.isEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override { EscreveTexto(o, QStringLiteral("txid"), txid); }
  void DoReadFromJSon(const TKitJson& o) override { txid = o.Texto(QStringLiteral("txid")); }
};

class TKitPIXRecDadosQR : public TKitPIXSchema {
public:
  explicit TKitPIXRecDadosQR(const QString& nomeObjeto = QStringLiteral("dadosQR")) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXJornada jornada = TKitPIXJornada::jorNENHUM;
  QString pixCopiaECola;
  void Assign(const TKitPIXRecDadosQR& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXRecAtivacao : public TKitPIXSchema {
public:
  explicit TKitPIXRecAtivacao(const QString& nomeObjeto = QStringLiteral("ativacao")) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXJornada tipoJornada = TKitPIXJornada::jorNENHUM;
  TKitPIXRecDadosJornada dadosJornada;
  void Assign(const TKitPIXRecAtivacao& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXRecBase : public TKitPIXSchema {
public:
  // The object name is empty unless a derived class gives one, as TKitPIXRecPayload does with
  // "recPayload".
  explicit TKitPIXRecBase(const QString& nomeObjeto = {});
  const QString& idRec() const { return idRec_; }
  // Trimmed; checked (29 characters, "R" then "R" or "N") when IsBacen.
  void SetidRec(const QString& v);
  TKitPIXStatusRecorrencia status = TKitPIXStatusRecorrencia::strNENHUM;
  TKitPIXRetentativa politicaRetentativa = TKitPIXRetentativa::rttNENHUM;
  TKitPIXRecValor valor;
  TKitPIXRecDadosQR dadosQR;
  TKitPIXRecVinculo vinculo;
  // Payer and receiver share cpf, cnpj and nome, but the payer adds codMun and ispbParticipante
  // where the receiver adds convenio.
  TKitPIXRecPagador pagador;
  TKitPIXRecRecebedor recebedor;
  TKitPIXRecAtivacao ativacao;
  TKitPIXCalendarioRec calendario;
  TKitPIXRecEncerramento encerramento;
  // The key is given here because the same history type also serves recurrence requests, where it
  // is named "atualizacoes".
  TKitPIXRecHistoricoAtualizacao atualizacao{QStringLiteral("atualizacao")};
  // Copies the private id directly, without the check in SetidRec. A TKitPIXRecPayload inherits
  // this method and so can be filled from a plain recurrence.
  void Assign(const TKitPIXRecBase& o) { TKitPIXRecBase::operator=(o); }
  void AssignSchema(const TKitPIXSchema& o) override;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString idRec_;
};

} // namespace kit::pix
