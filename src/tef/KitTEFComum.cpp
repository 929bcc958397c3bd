#include "tef/KitTEFComum.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace bv::tef {

namespace {
const QString kSeparador = QStringLiteral(" = ");

int64_t Inteiro(const QString& s, bool* ok = nullptr)
{
  bool k = false;
  const int64_t v = s.trimmed().toLongLong(&k);
  if (ok) *ok = k;
  return k ? v : 0;
}

bool EDigito(QChar c)
{
  return c >= u'0' && c <= u'9';
}
} // namespace

QString ChaveTEF(int32_t identificacao, int16_t sequencia)
{
  return QStringLiteral("%1-%2")
      .arg(identificacao, 3, 10, QLatin1Char('0'))
      .arg(QStringLiteral("%1").arg(sequencia, 3, 10, QLatin1Char('0')).left(3));
}

int64_t TKitInformacao::AsInt64() const
{
  return Inteiro(AsString);
}

double TKitInformacao::AsFloat() const
{
  QString s = AsString.trimmed();
  s.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
  return double(Inteiro(s)) / 100.0;
}

TDateTime TKitInformacao::AsDate() const
{
  const QString s = AsString.trimmed();
  double d = 0;
  if (s.size() == 8 && TryEncodeDate(s.mid(4, 4).toInt(), s.mid(2, 2).toInt(), s.left(2).toInt(), d)) return d;
  return 0;
}

void TKitInformacao::SetInteger(int64_t v)
{
  AsString = v == 0 ? QString() : QString::number(v);
}

void TKitInformacao::SetFloat(double v)
{
  const auto centavos = int64_t(std::llround(v * 100.0)); // half away from zero
  AsString = centavos == 0 ? QString() : QStringLiteral("%1").arg(centavos, 3, 10, QLatin1Char('0'));
}

void TKitTEFLinha::SetLinha(const QString& texto)
{
  if (texto == FLinha) return;
  FLinha = texto;
  const qsizetype p = (texto + QLatin1Char(' ')).indexOf(kSeparador);
  if (p < 0) {
    FInformacao.AsString.clear();
    FIdentificacao = 0;
    FSequencia = 0;
    return;
  }
  // Key and value keep only what the 8-bit code page holds.
  const QString chave = QString::fromLatin1(texto.left(p).toLatin1());
  FInformacao.AsString = QString::fromLatin1(texto.mid(p + 3).toLatin1());
  const qsizetype h = std::max<qsizetype>(chave.indexOf(QLatin1Char('-')), 3);
  FIdentificacao = int32_t(Inteiro(chave.left(h)));
  FSequencia = int16_t(Inteiro(chave.mid(h + 1, 3)));
}

QString TKitTEFLinha::Chave() const
{
  if (!FLinha.isEmpty()) {
    const qsizetype p = (FLinha + QLatin1Char(' ')).indexOf(kSeparador);
    return p < 0 ? QString() : FLinha.left(p);
  }
  return FIdentificacao != 0 ? ChaveTEF(FIdentificacao, FSequencia) : QString();
}

QString TKitTEFLinha::Linha() const
{
  if (!FLinha.isEmpty()) return FLinha;
  return FIdentificacao != 0 ? ChaveTEF(FIdentificacao, FSequencia) + kSeparador + FInformacao.AsString : QString();
}

void TKitTEFArquivo::Insere(const QString& linha)
{
  const auto pos = std::lower_bound(FConteudo.begin(), FConteudo.end(), linha, [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  if (pos != FConteudo.end() && pos->compare(linha, Qt::CaseInsensitive) == 0) return;
  FConteudo.insert(pos, linha);
}

int TKitTEFArquivo::AchaLinha(const QString& chave) const
{
  const QString prefixo = chave + kSeparador;
  for (int i = 0; i < FConteudo.size(); ++i)
    if (FConteudo[i].startsWith(prefixo)) return i;
  return -1;
}

void TKitTEFArquivo::GravaInformacao(const QString& chave, const QString& informacao)
{
  const int i = AchaLinha(chave);
  if (i >= 0) FConteudo.removeAt(i);
  if (!informacao.isEmpty()) Insere(chave + kSeparador + informacao);
}

const TKitTEFLinha& TKitTEFArquivo::LeLinha(const QString& chave)
{
  const int i = AchaLinha(chave);
  FLinha.SetLinha(i >= 0 ? FConteudo[i] : chave + QStringLiteral(" =  "));
  return FLinha;
}

const TKitTEFLinha& TKitTEFArquivo::GetLinha(int index)
{
  FLinha.SetLinha(FConteudo.at(index));
  return FLinha;
}

void TKitTEFArquivo::GravarArquivo(const QString& nomeArquivo, bool doFlushToDisk) const
{
  if (FConteudo.isEmpty()) return;
  QByteArray dados;
  for (const QString& l : FConteudo)
    dados += l.toLatin1() + "\r\n";
  QSaveFile f(nomeArquivo);
  f.setDirectWriteFallback(true);
  if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
    throw EKitTEFArquivo(QStringLiteral("Arquivo: %1 não gravado").arg(nomeArquivo));
  if (doFlushToDisk) f.flush();
  if (!f.commit()) throw EKitTEFArquivo(QStringLiteral("Arquivo: %1 não gravado").arg(nomeArquivo));
}

void TKitTEFArquivo::LeArquivo(const QString& nomeArquivo)
{
  Clear();
  QFile f(nomeArquivo);
  if (!f.exists() || !f.open(QIODevice::ReadOnly))
    throw EKitTEFArquivo(QStringLiteral("Arquivo: %1 não encontrado").arg(nomeArquivo));
  for (QByteArray l : f.readAll().split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty()) Insere(QString::fromLatin1(l));
  }
}

void TKitTEFResp::Clear()
{
  TKitTEFResp::operator=(TKitTEFResp());
}

void TKitTEFResp::ProcessarTipoInterno(const TKitTEFLinha& linha)
{
  if (linha.Identificacao() != 899) return;
  const TKitInformacao& i = linha.Informacao();
  switch (linha.Sequencia()) {
  case 1: CNFEnviado = i.AsString.toUpper() == u"S"; break;
  case 100: Header = i.AsString; break;
  case 101: ID = i.AsInteger(); break;
  case 102: DocumentoVinculado = i.AsString; break;
  case 103: ValorTotal += i.AsFloat(); break;
  case 104: Rede = i.AsString; break;
  case 105: Confirmar = i.AsString == u"True"; break;
  case 500: IdPagamento = i.AsInteger(); break;
  case 501: IdRespostaFiscal = i.AsInteger(); break;
  case 502: SerialPOS = i.AsString; break;
  case 503: Estabelecimento = i.AsString; break;
  default: break;
  }
}

void TKitTEFResp::LeArquivo(const QString& nomeArquivo)
{
  Clear();
  Conteudo.LeArquivo(nomeArquivo);
  ConteudoToProperty();
}

void TKitTEFResp::SetPAN(const QString& pan)
{
  if (pan == FPAN) return;
  FPAN = pan.trimmed();
  if (FPAN.isEmpty()) return;
  if (BIN.isEmpty()) BIN = CalcularBIN();
  if (NFCeSAT.UltimosQuatroDigitos.isEmpty()) NFCeSAT.UltimosQuatroDigitos = CalcularUltimosQuatroDigitos();
}

void TKitTEFResp::SetCNFEnviado(bool v)
{
  Conteudo.GravaInformacao(899, 1, v ? QStringLiteral("S") : QStringLiteral("N"));
  CNFEnviado = v;
}

QByteArray TKitTEFResp::RemoverAspas(const QByteArray& s)
{
  QByteArray r = s;
  if (r.startsWith('"')) r.remove(0, 1);
  if (r.endsWith('"')) r.chop(1);
  return r;
}

QString TKitTEFResp::CalcularBIN() const
{
  qsizetype n = 0;
  while (n < FPAN.size() && n < 6 && EDigito(FPAN[n]))
    ++n;
  if (n < 6 && !FPAN.contains(QLatin1Char('*'))) return {};
  return FPAN.left(n);
}

QString TKitTEFResp::CalcularUltimosQuatroDigitos() const
{
  qsizetype n = 0;
  while (n < FPAN.size() && n < 4 && EDigito(FPAN[FPAN.size() - 1 - n]))
    ++n;
  return FPAN.right(n);
}

} // namespace bv::tef
