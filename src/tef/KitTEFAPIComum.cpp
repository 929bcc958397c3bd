/*
 * Keeps TEF responses in an in-memory list and mirrors those worth recovering to numbered files in
 * one working directory. A response enters as a copy, is given a file name when first saved, and
 * from then on is rewritten or deleted through the path it carries. Loading goes the other way,
 * rebuilding the list and the transaction identifier from the files. File operations settle the
 * directory first, and changing the identifier may wipe both the list and its files.
 */
#include "tef/KitTEFAPIComum.h"

#include "platform/os/bvCaminhos.h"
#include "platform/rtl/BrFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace bv::tef {

namespace {
// Trimmed, with only the letters A to Z lowered.
QString RedeComparavel(const QString& rede)
{
  QString r = rede.trimmed();
  for (QChar& c : r)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return r;
}

// An empty directory stays empty rather than becoming "/", because DiretorioPadrao takes emptiness
// as the sign that the default folder is still to be chosen.
QString ComBarra(const QString& dir)
{
  return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}
} // namespace

TKitTEFAPIRespostas::TKitTEFAPIRespostas(TKitTEFRespClass tefRespClass, const QString& dirTrabalho,
                                         bool gravarRespostas, bool limparRespostasPorTransacao)
    : FDiretorioTrabalho(ComBarra(dirTrabalho.trimmed())),
      FTEFRespClass(tefRespClass ? tefRespClass : &NovaResposta<TKitTEFResp>),
      FGravarRespostas(gravarRespostas), FLimparRespostasPorTransacao(limparRespostasPorTransacao)
{
  Clear();
}

void TKitTEFAPIRespostas::Clear()
{
  FTEFRespList.Clear();
  FIdentificadorTransacao.clear();
  FDataHoraIdentificador = 0;
}

void TKitTEFAPIRespostas::Assign(const TKitTEFAPIRespostas& origem)
{
  // Without this test, Clear would empty the source before its responses were copied.
  if (&origem == this) return;
  Clear();
  for (int i = 0; i < origem.Count(); ++i)
    CopiarResposta(*origem.Items(i));
  FIdentificadorTransacao = origem.FIdentificadorTransacao;
  FDataHoraIdentificador = origem.FDataHoraIdentificador;
}

int TKitTEFAPIRespostas::AcharTransacao(const QString& rede, const QString& nsu,
                                        const QString& codigoFinalizacao) const
{
  const QString r = RedeComparavel(rede);
  for (int i = 0; i < Count(); ++i) {
    const TKitTEFResp* resp = Items(i);
    if (RedeComparavel(resp->Rede) == r && resp->NSU == nsu &&
        (codigoFinalizacao.isEmpty() || resp->Finalizacao == codigoFinalizacao))
      return i;
  }
  return -1;
}

int TKitTEFAPIRespostas::CopiarResposta(const TKitTEFResp& resp)
{
  // The factory decides the concrete class of the copy, so the list holds the driver's response
  // type whatever the caller passed; the caller keeps its own object.
  std::unique_ptr<TKitTEFResp> copia = FTEFRespClass();
  copia->Assign(resp);
  return FTEFRespList.Add(std::move(copia));
}

int TKitTEFAPIRespostas::AdicionarRespostaTEF(const TKitTEFResp& resp)
{
  // Without both network and NSU a response cannot be recognised as a repeat, so it is appended
  // even when an equal one is listed.
  if (!resp.Rede.trimmed().isEmpty() && !resp.NSU.trimmed().isEmpty()) {
    const int i = AcharTransacao(resp.Rede, resp.NSU, resp.Finalizacao);
    if (i >= 0) return i;
  }
  const int i = CopiarResposta(resp);
  if (FGravarRespostas) SalvarRespostaTEF(i, true);
  return i;
}

QString TKitTEFAPIRespostas::NomeArquivo(int index)
{
  const TKitTEFResp* resp = Items(index);
  if (!resp->ArqBackup.isEmpty()) return resp->ArqBackup;
  DiretorioPadrao();
  // From the index on, the first number no other listed response keeps its file under (a file loaded at
  // start keeps its own number); 999 is the driver's in-progress file.
  for (int n = index;; ++n) {
    const QString nome = FDiretorioTrabalho + QStringLiteral("Kit_%1.tef").arg(n, 3, 10, QLatin1Char('0'));
    // With index 0 and Kit_000.tef already held by another listed response, the search gives
    // Kit_001.tef. Three digits are a minimum width, so after 998 comes Kit_1000.tef.
    bool usado = n == 999;
    for (int i = 0; i < Count() && !usado; ++i)
      usado = i != index && Items(i)->ArqBackup == nome;
    if (!usado) return nome;
  }
}

void TKitTEFAPIRespostas::SalvarRespostaTEF(int index, bool sobrescrever)
{
  if (!IndiceValido(index)) return;
  TKitTEFResp* resp = Items(index);
  if (!resp->Confirmar && resp->ImagemComprovante1aVia.isEmpty() && resp->ImagemComprovante2aVia.isEmpty())
    return;
  VerificarDiretorioTrabalho();
  const QString nome = NomeArquivo(index);
  // The path is recorded on the response only when the file is really written; an existing file
  // that is kept does not become this response's backup.
  if (sobrescrever || !QFileInfo::exists(nome)) {
    resp->SetArqBackup(nome);
    resp->Conteudo.GravarArquivo(resp->ArqBackup, true);
  }
}

void TKitTEFAPIRespostas::SalvarRespostasTEF()
{
  for (int i = 0; i < Count(); ++i)
    SalvarRespostaTEF(i, true);
}

void TKitTEFAPIRespostas::GravarRespostaTEF(TKitTEFResp* resp)
{
  if (resp && !resp->ArqBackup.isEmpty()) resp->Conteudo.GravarArquivo(resp->ArqBackup, true);
}

void TKitTEFAPIRespostas::GravarRespostaTEF(int index)
{
  if (IndiceValido(index)) GravarRespostaTEF(Items(index));
}

void TKitTEFAPIRespostas::AtualizarTransacaoComTerceiraPerna(TKitTEFResp* resp)
{
  if (!resp) return;
  resp->SetCNFEnviado(true);
  GravarRespostaTEF(resp);
}

void TKitTEFAPIRespostas::AtualizarTransacaoComTerceiraPerna(const QString& rede, const QString& nsu,
                                                             const QString& codigoFinalizacao)
{
  const int i = AcharTransacao(rede, nsu, codigoFinalizacao);
  if (i >= 0) AtualizarTransacaoComTerceiraPerna(Items(i));
}

void TKitTEFAPIRespostas::ApagarRespostaTEF(int index)
{
  if (!IndiceValido(index)) return;
  // The path is copied out first because Delete removes the response that holds it.
  const QString arquivo = Items(index)->ArqBackup;
  if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) QFile::remove(arquivo);
  FTEFRespList.Delete(index);
}

void TKitTEFAPIRespostas::ApagarRespostaTEF(const TKitTEFResp* resp)
{
  ApagarRespostaTEF(FTEFRespList.IndexOf(resp));
}

void TKitTEFAPIRespostas::LimparRespostasTEF()
{
  // Removing always at index 0 avoids skipping entries while the list shrinks.
  while (Count() > 0)
    ApagarRespostaTEF(0);
  Clear();
}

void TKitTEFAPIRespostas::CarregarRespostasDoDiretorioTrabalho()
{
  VerificarDiretorioTrabalho();
  Clear();
  const QFileInfo mascara(MascaraArquivosResposta());
  QDir dir(mascara.path());
  QStringList arquivos;
  for (const QString& nome : dir.entryList({mascara.fileName()}, QDir::Files))
    arquivos << FDiretorioTrabalho + nome;
  // The order matters beyond display, since the last file read leaves its document and time as the
  // store's identifier. It is a text order, so Kit_1000.tef comes before Kit_999.tef.
  std::sort(arquivos.begin(), arquivos.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const QString& arquivo : arquivos) {
    std::unique_ptr<TKitTEFResp> resp = FTEFRespClass();
    resp->LeArquivo(arquivo);
    // Recording the path ties the response to the file it came from, so later saves and deletions
    // act on that file instead of taking a new number.
    resp->SetArqBackup(arquivo);
    FIdentificadorTransacao = resp->DocumentoVinculado;
    FDataHoraIdentificador = resp->DataHoraTransacaoLocal;
    FTEFRespList.Add(std::move(resp));
  }
}

void TKitTEFAPIRespostas::DiretorioPadrao()
{
  if (FDiretorioTrabalho.isEmpty())
    FDiretorioTrabalho = ComBarra(os::PastaExecutavel()) + QStringLiteral("tef/");
}

QString TKitTEFAPIRespostas::MascaraArquivosResposta()
{
  DiretorioPadrao();
  return FDiretorioTrabalho + QStringLiteral("Kit_*.tef");
}

void TKitTEFAPIRespostas::VerificarDiretorioTrabalho()
{
  DiretorioPadrao();
  if (!QDir().mkpath(FDiretorioTrabalho) || !QFileInfo(FDiretorioTrabalho).isDir())
    throw EKitTEFAPIErro(QStringLiteral("Diretorio %1 não existe").arg(FDiretorioTrabalho));
}

void TKitTEFAPIRespostas::SetIdentificadorTransacao(const QString& v)
{
  const QString novo = v.trimmed();
  if (novo == FIdentificadorTransacao) return;
  // The wipe must precede the assignments below, as LimparRespostasTEF ends in Clear, which blanks
  // the identifier and its time.
  if (FLimparRespostasPorTransacao) LimparRespostasTEF();
  const TDateTime agora = Now();
  FIdentificadorTransacao = novo.isEmpty() ? FormatDateTime(QStringLiteral("yyyymmddhhnnss"), agora) : novo;
  FDataHoraIdentificador = agora;
}

} // namespace bv::tef
