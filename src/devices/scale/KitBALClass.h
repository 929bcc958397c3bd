#pragma once
// The scale driver base: the protocol every model shares (ENQ request, one-burst read, the generic
// field rule) and the generic driver itself. Weights are kilograms; negative results are status codes:
// -1 unstable, -2 negative, -9 no reading, -10 overload (the Toledo driver adds -11 and -12).
#include "platform/device/KitDevice.h"
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace kit {

class TKitBAL;

// Receives one log line; setting Tratado keeps the driver from writing it to its own file.
using TKitGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;

class TKitBALClass {
public:
  // Raises "Essa Classe deve ser instanciada por TKitBAL" without an owner.
  explicit TKitBALClass(TKitBAL* AOwner);
  virtual ~TKitBALClass() = default;
  TKitBALClass(const TKitBALClass&) = delete;
  TKitBALClass& operator=(const TKitBALClass&) = delete;

  virtual double RepetirLeitura(int MillisecTimeOut, bool Reenviar);
  virtual void Ativar();
  virtual void Desativar();
  virtual void SolicitarPeso();
  // Reads one reply; sets UltimoPesoLido and UltimaResposta (-9 on any failure).
  virtual void LeSerial(int MillisecTimeOut);
  virtual double LePeso(int MillisecTimeOut);
  virtual double InterpretarRepostaPeso(const QByteArray& aResposta);
  virtual bool EnviarPrecoKg(Currency aValor, int aMillisecTimeOut);

  void GravaLog(const QString& AString, bool Traduz = false, bool AdicionaTempo = true);

  const QString& ModeloStr() const { return fpModeloStr; }
  bool Ativo() const { return fAtivo; }
  QString ArqLOG;
  TKitGravarLog OnGravarLog;
  int PosIni = 0;
  int PosFim = 0;
  const QByteArray& UltimaResposta() const { return fpUltimaResposta; }
  double UltimoPesoLido() const { return fpUltimoPesoLido; }

  // The common number rule: digits with at most one "." or "," as the decimal point; a decimal is
  // kilograms, a whole number grams (divided by Divisor). A plus sign before such a number is dropped, a
  // minus sign gives -2 (negative), more digits than the field holds (Digitos, leading zeros aside) -10
  // (overload). False for any other text (exponents, blanks inside).
  static bool ConverteNumero(const QString& campo, double& peso, int Divisor = 1000, int Digitos = 6);
  static int Significativos(const QString& numero);
  // Digits with at most one "." or "," between digits.
  static bool NumeroDecimal(const QString& texto);
  // The status-letter rule on a field's first character: I -1, N -2, S -10, anything else 0.
  static double StatusLetra(const QString& campo);
  // "hh:nn:ss:zzz" of now, for the request and reply log lines.
  static QString Hora();

protected:
  bool fAtivo = false;
  TKitDevice* fpDevice;
  QString fpModeloStr = QStringLiteral("Generica");
  double fpUltimoPesoLido = 0;
  QByteArray fpUltimaResposta;
  TKitBAL* fpOwner;
};

} // namespace kit
