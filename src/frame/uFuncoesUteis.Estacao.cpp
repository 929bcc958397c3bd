/*
 * Answers the program's questions about its station from three sources: the till row, the
 * configuration row and the ini file, which it can also write. The two rows treat absence
 * differently: a till column that cannot be read becomes null or false, while a configuration
 * field throws when its query is closed, empty or lacks that field. Neither query is opened here,
 * so the configuration getters need theirs open beforehand. The touch and offline tests combine
 * these lookups.
 */
#include "frame/uFuncoesUteis.h"

#include "entities/config/bvChavesConfig.h"
#include "platform/db/Field.h"
#include "platform/ini/IniFiles.h"
#include "platform/db/Query.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/bvEstacaoFrame.h"

namespace {

bv::db::Query* QCaixa()
{
  bv::frame::IEstacaoFrame* e = bv::frame::EstacaoFrame();
  return e ? &e->LinhaCaixa() : nullptr;
}

// A column of the till row; null when there is no open row.
bv::db::Field* CampoCaixa(const char* coluna)
{
  bv::db::Query* q = QCaixa();
  if (!q || !q->Active() || q->IsEmpty()) return nullptr;
  return q->FindField(QLatin1String(coluna));
}

bool BoolCaixa(const char* coluna)
{
  const bv::db::Field* f = CampoCaixa(coluna);
  return f && !f->IsNull() && f->AsBoolean();
}

bv::db::Field* CampoConfiguracao(bv::config::TChaveCampo chave)
{
  bv::db::Query* q = DMConexao ? &DMConexao->QConfiguracao : nullptr;
  if (!q || !q->Active() || q->IsEmpty())
    throw bv::Exception(QStringLiteral("A configuração não está aberta"));
  bv::db::Field* f = bv::config::Campo(*q, *chave);
  if (!f)
    throw bv::Exception(QStringLiteral("Campo %1 não encontrado na configuração").arg(QLatin1String(chave->Nome)));
  return f;
}

} // namespace

QString TFuncoesUteis::LeIni(const QString& Secao, const QString& Chave)
{
  return bv::ini::TIniFile(bv::app::ArquivoIni()).ReadString(Secao, Chave);
}

void TFuncoesUteis::GravaIni(const QString& Secao, const QString& Chave, const QString& Valor)
{
  bv::ini::TIniFile(bv::app::ArquivoIni()).WriteString(Secao, Chave, Valor);
}

// A failed read of the ini file gives an empty name, so choosing a printer is not stopped by it.
QString TFuncoesUteis::ImpressoraNFCe()
{
  try {
    return LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"));
  } catch (const std::exception&) {
    return {};
  }
}

bv::db::Field* TFuncoesUteis::CampoLogoRelatorio()
{
  return CampoConfiguracao("pdvlogorelatorio");
}

bool TFuncoesUteis::NaoExibirClienteBloqueado()
{
  return CampoConfiguracao("pdvnaoexibirclientebloqueado")->AsBoolean();
}

QString TFuncoesUteis::PrefixoCartao()
{
  return CampoConfiguracao("pdvprefixocartao")->AsString();
}

bool TFuncoesUteis::SairComEsc()
{
  return CampoConfiguracao("saircomesc")->AsBoolean();
}

bool TFuncoesUteis::UsaCartaoSenhaAdm()
{
  return CampoConfiguracao("pdvusacartaosenhaadm")->AsBoolean();
}

bool TFuncoesUteis::VisualizarImpressoes()
{
  return CampoConfiguracao("pdvvisualizarimpressoes")->AsBoolean();
}

int32_t TFuncoesUteis::TempoExibicaoAlertaAutoAtendimento()
{
  return CampoConfiguracao("pdv_tempoexibicaoalerta_autoatendimento")->AsInteger();
}

bool TFuncoesUteis::ModoAutoAtendimento()
{
  return BoolCaixa("autoatendimento");
}

bool TFuncoesUteis::ModoToque()
{
  const bv::db::Query* q = QCaixa();
  if (!q || !q->Active()) return false;
  const bv::db::Field* offline = CampoCaixa("pdvoffline");
  // Only an explicit false goes on to the touch settings; a null flag ends here just as a true one
  // does.
  if (!offline || offline->IsNull() || offline->AsBoolean()) return false;
  if (BoolCaixa("pdvcomandatouch")) return true;
  bool toque = false;
  // When the configuration cannot be read, ModoAutoAtendimento() decides alone and the exception
  // does not reach callers such as OcultaTeclado().
  try {
    toque = CampoConfiguracao("pdvtouch")->AsBoolean();
  } catch (const std::exception&) {
    toque = false;
  }
  return toque || ModoAutoAtendimento();
}

bool TFuncoesUteis::CaixaOffline()
{
  const bv::db::Field* ip = CampoCaixa("ip");
  const bv::db::Field* nomedb = CampoCaixa("nomedb");
  // The flag alone is not enough: with pdvoffline true but nomedb holding two blanks, the trimmed
  // name is empty and the result is false.
  return BoolCaixa("pdvoffline") && ip && nomedb && !ip->AsString().trimmed().isEmpty() &&
         !nomedb->AsString().trimmed().isEmpty();
}

// Offline, this also shows the notice, so callers should ask once per attempted action and stop on
// true.
bool TFuncoesUteis::FuncaoIndisponivelOffline()
{
  if (CaixaOffline()) {
    ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
    return true;
  }
  return false;
}
