#pragma once
// The drivers of the scale models the set-up offers. Each keeps the base protocol except where noted.
#include "devices/scale/KitBALClass.h"

namespace kit {

// Repeats the request while the weight is unstable.
class TKitBALFilizola final : public TKitBALClass {
public:
  explicit TKitBALFilizola(TKitBAL* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Self-checkout scales: one-letter commands, and the reply clean-up of signed fields.
class TKitBALSelfCheckout : public TKitBALClass {
public:
  explicit TKitBALSelfCheckout(TKitBAL* AOwner) : TKitBALClass(AOwner) {}
  void AtivarTara();
  void DesativarTara();
  void ZerarDispositivo();
  void LigarDisplay();
  void DesligarDisplay();
  // "+III,III" -> "IIIII", "-III,III" -> "NNNNN", "+SSS,SSS" -> "SSSSS", then every "+" removed; a
  // minus sign stays, so that a negative weight reads as negative.
  static QString NormalizarResposta(const QString& texto);

private:
  void Comando(char letra, const char* nome);
};

// Toledo: five reply protocols told apart by their framing; price sending.
class TKitBALToledo final : public TKitBALSelfCheckout {
public:
  explicit TKitBALToledo(TKitBAL* AOwner);
  void LeSerial(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
  bool EnviarPrecoKg(Currency aValor, int aMillisecTimeOut) override;
  const QString& Protocolo() const { return fpProtocolo; }
  int Decimais() const { return fpDecimais; }

private:
  QString fpProtocolo = QStringLiteral("Não Definido");
  int fpDecimais = 1000;
};

// Toledo 2090: the second line of the reply, 16 or 17 characters.
class TKitBALToledo2090 final : public TKitBALClass {
public:
  explicit TKitBALToledo2090(TKitBAL* AOwner);
  void SolicitarPeso() override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// Toledo 2180: five frames; stable when the last three agree.
class TKitBALToledo2180 final : public TKitBALClass {
public:
  explicit TKitBALToledo2180(TKitBAL* AOwner);
  void LeSerial(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

class TKitBALUrano final : public TKitBALClass {
public:
  explicit TKitBALUrano(TKitBAL* AOwner);
  double LePeso(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

// LucasTec: four frames of labelled values; stable when the last three agree.
class TKitBALLucasTec final : public TKitBALClass {
public:
  explicit TKitBALLucasTec(TKitBAL* AOwner);
  void LeSerial(int MillisecTimeOut) override;
  double InterpretarRepostaPeso(const QByteArray& aResposta) override;
};

} // namespace kit
