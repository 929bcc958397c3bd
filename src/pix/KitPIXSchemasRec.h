#pragma once
// The recurrence and its parts (participants, update histories, value, link, closing, activation),
// which recurrence requests, recurring charges and recurrence locations embed as well. Date-times here
// are plain ("...Z", no zone applied); absent members read as empty.
#include "pix/KitPIXSchemasGrupos.h"

namespace kit::pix {

// The value when it has exactly that many characters; "Campo ... deve conter ... caracteres" else.
QString PIXTamanhoExato(const QString& v, const QString& campo, int tamanho);

// A participant: nine fields, all written and read by every kind; the setters check lengths.
class TKitPIXRecParticipante : public TKitPIXSchema {
public:
  explicit TKitPIXRecParticipante(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) { Clear(); }
  const QString& cpf() const { return cpf_; }
  const QString& cnpj() const { return cnpj_; }
  const QString& nome() const { return nome_; }
  const QString& convenio() const { return convenio_; }
  const QString& codMun() const { return codMun_; }
  const QString& ispbParticipante() const { return ispbParticipante_; }
  const QString& agencia() const { return agencia_; }
  const QString& conta() const { return conta_; }
  TKitPIXTipoConta tipoConta = TKitPIXTipoConta::ptcNENHUM;
  void Setcpf(const QString& v);
  void Setcnpj(const QString& v);
  // The cut texts ignore their stored value: one read whole from an answer stays whole.
  void Setnome(const QString& v) { if (v != nome_) nome_ = v.left(140); }
  void Setconvenio(const QString& v) { if (v != convenio_) convenio_ = v.left(60); }
  void SetcodMun(const QString& v);
  void SetispbParticipante(const QString& v);
  void Setagencia(const QString& v) { if (v != agencia_) agencia_ = v.left(4); }
  void Setconta(const QString& v) { if (v != conta_) conta_ = v.left(20); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString cpf_, cnpj_, nome_, convenio_, codMun_, ispbParticipante_, agencia_, conta_;
};

// Each kind offers only its own fields; it writes and reads all nine all the same.
#define KIT_PIX_OCULTA(p)                                                                                  \
  using TKitPIXRecParticipante::p;                                                                         \
  using TKitPIXRecParticipante::Set##p;
#define KIT_PIX_PARTICIPANTE(Classe, Nome, ...)                                                            \
  class Classe : public TKitPIXRecParticipante {                                                           \
  public:                                                                                                  \
    explicit Classe(const QString& nomeObjeto = QStringLiteral(Nome)) : TKitPIXRecParticipante(nomeObjeto) {} \
    void Assign(const Classe& o) { *this = o; }                                                            \
                                                                                                           \
  private:                                                                                                 \
    __VA_ARGS__                                                                                            \
  };
KIT_PIX_PARTICIPANTE(TKitPIXRecDevedor, "devedor", KIT_PIX_OCULTA(convenio) KIT_PIX_OCULTA(codMun)
                     KIT_PIX_OCULTA(ispbParticipante) KIT_PIX_OCULTA(agencia) KIT_PIX_OCULTA(conta)
                     using TKitPIXRecParticipante::tipoConta;)
KIT_PIX_PARTICIPANTE(TKitPIXRecRecebedor, "recebedor", KIT_PIX_OCULTA(codMun) KIT_PIX_OCULTA(ispbParticipante)
                     KIT_PIX_OCULTA(agencia) KIT_PIX_OCULTA(conta) using TKitPIXRecParticipante::tipoConta;)
KIT_PIX_PARTICIPANTE(TKitPIXRecPagador, "pagador", KIT_PIX_OCULTA(convenio) KIT_PIX_OCULTA(agencia)
                     KIT_PIX_OCULTA(conta) using TKitPIXRecParticipante::tipoConta;)
KIT_PIX_PARTICIPANTE(TKitPIXRecDestinatario, "destinatario", KIT_PIX_OCULTA(nome) KIT_PIX_OCULTA(convenio)
                     KIT_PIX_OCULTA(codMun) using TKitPIXRecParticipante::tipoConta;)
KIT_PIX_PARTICIPANTE(TKitPIXRecSolicRecebedor, "recebedor", KIT_PIX_OCULTA(cpf) KIT_PIX_OCULTA(cnpj)
                     KIT_PIX_OCULTA(nome) KIT_PIX_OCULTA(codMun) KIT_PIX_OCULTA(ispbParticipante)
                     KIT_PIX_OCULTA(agencia) KIT_PIX_OCULTA(conta) using TKitPIXRecParticipante::tipoConta;)
KIT_PIX_PARTICIPANTE(TKitPIXCobRRecebedor, "recebedor", KIT_PIX_OCULTA(cpf) KIT_PIX_OCULTA(cnpj)
                     KIT_PIX_OCULTA(nome) KIT_PIX_OCULTA(convenio) KIT_PIX_OCULTA(codMun)
                     KIT_PIX_OCULTA(ispbParticipante))
#undef KIT_PIX_PARTICIPANTE
#undef KIT_PIX_OCULTA

// One entry of an update history: the new status and when it changed.
template <class E>
class TKitPIXAtualizacaoDe : public TKitPIXSchema {
public:
  explicit TKitPIXAtualizacaoDe(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) { Clear(); }
  E status = E(0);
  TDateTime data;
  void Assign(const TKitPIXAtualizacaoDe& o) { *this = o; }
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXAtualizacaoDe>(o); }
  void Clear() override
  {
    status = E(0);
    data = TDateTime();
  }
  bool IsEmpty() const override { return status == E(0) && data.Val == 0; }
  void DoWriteToJSon(TKitJson& o) const override
  {
    EscreveEnum(o, QStringLiteral("status"), status);
    EscreveDataHora(o, QStringLiteral("data"), data);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    status = LeEnum<E>(o, QStringLiteral("status"));
    data = LeDataHoraSimples(o, QStringLiteral("data"));
  }
};
using TKitPIXRecAtualizacao = TKitPIXAtualizacaoDe<TKitPIXStatusRecorrencia>;
using TKitPIXCobRAtualizacao = TKitPIXAtualizacaoDe<TKitPIXStatusRegistroCobranca>;
using TKitPIXCobRTentativaAtualizacao = TKitPIXAtualizacaoDe<TKitPIXStatusTentativaCobranca>;
using TKitPIXRecHistoricoAtualizacao = TKitPIXSchemaArrayDe<TKitPIXRecAtualizacao>;
using TKitPIXCobRHistoricoAtualizacao = TKitPIXSchemaArrayDe<TKitPIXCobRAtualizacao>;
using TKitPIXCobRHistoricoTentativaAtualizacao = TKitPIXSchemaArrayDe<TKitPIXCobRTentativaAtualizacao>;

class TKitPIXRecVinculo : public TKitPIXSchema {
public:
  explicit TKitPIXRecVinculo(const QString& nomeObjeto = QStringLiteral("vinculo")) : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  const QString& contrato() const { return contrato_; }
  const QString& objeto() const { return objeto_; }
  void Setcontrato(const QString& v) { if (v != contrato_) contrato_ = v.left(35); }
  void Setobjeto(const QString& v) { objeto_ = v.left(35); }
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
  bool IsEmpty() const override { return valorRec == Currency() && valorMinimoRecebedor == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXRecRejeicao : public TKitPIXSchema {
public:
  explicit TKitPIXRecRejeicao(const QString& nomeObjeto = QStringLiteral("rejeicao")) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXCodRejeicao codigo = TKitPIXCodRejeicao::crjNENHUM;
  const QString& descricao() const { return descricao_; }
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
  explicit TKitPIXRecBase(const QString& nomeObjeto = {});
  const QString& idRec() const { return idRec_; }
  // Trimmed; checked (29 characters, "R" then "R" or "N") when IsBacen.
  void SetidRec(const QString& v);
  TKitPIXStatusRecorrencia status = TKitPIXStatusRecorrencia::strNENHUM;
  TKitPIXRetentativa politicaRetentativa = TKitPIXRetentativa::rttNENHUM;
  TKitPIXRecValor valor;
  TKitPIXRecDadosQR dadosQR;
  TKitPIXRecVinculo vinculo;
  TKitPIXRecPagador pagador;
  TKitPIXRecRecebedor recebedor;
  TKitPIXRecAtivacao ativacao;
  TKitPIXCalendarioRec calendario;
  TKitPIXRecEncerramento encerramento;
  TKitPIXRecHistoricoAtualizacao atualizacao{QStringLiteral("atualizacao")};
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
