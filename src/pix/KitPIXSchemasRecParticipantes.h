#pragma once
// The participants of a recurrence, a recurrence request and a recurring charge: nine fields, all
// written and read by every kind; each kind offers only its own. Absent members read as empty.
#include "pix/KitPIXSchemasBase.h"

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

} // namespace kit::pix
