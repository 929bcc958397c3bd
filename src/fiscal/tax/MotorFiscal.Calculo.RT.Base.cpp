/*
 * Holds the arithmetic and the rule lookup shared by the tax-reform calculators. The usual path is
 * to fetch the rules, take a base from CalculaVBC and pass it to MontaImpostoRT, which chains the
 * effective rate, the deferred value and the tax due. The base reads other taxes straight from the
 * result, so those have to be calculated first; one that is still missing would silently leave the
 * base too high.
 */
#include "fiscal/tax/MotorFiscal.Calculo.RT.Base.h"

#include "fiscal/tax/MotorFiscal.Util.h"
#include "platform/rtl/Exceptions.h"

namespace motorfiscal {

Currency TCalculoRTBase::CalculaBaseRT(const TResultadoFiscal& R, const TItemFiscal& I)
{
  // ICMS enters at its value after deferral, so a deferred part stays in the base.
  const Currency b = I.VProd + I.VServ + I.VFrete + I.VSeg + I.VOutro + I.VII - I.VDesc - R.PIS.VPIS -
                     R.COFINS.VCOFINS - R.ICMS.VICMS - R.DIFAL.VICMSUFDest - R.FCP.VFCP - R.DIFAL.VFCPUFDest -
                     R.ICMSMono.VICMSMono - R.ISS.VISS;
  return b < Zero ? Zero : b;
}

Currency TCalculoRTBase::CalculaVBC(const TResultadoFiscal& R, const TItemFiscal& I, bool Reduz,
                                    Currency PRed)
{
  // The selective tax is added before the reduction and is therefore reduced too: (1000.00 +
  // 50.00) with a 60% reduction gives 420.00.
  const Currency B = CalculaBaseRT(R, I) + R.Seletivo.VIS;
  return Reduz ? Reduzir(B, PRed) : B;
}

Currency TCalculoRTBase::AliquotaEfetiva(Currency Aliq, Currency PRed)
{
  const Currency e =
      ArredondarAliquota(DeContagem(double(Aliq.Raw()) * (10000.0 - double(PRed.Raw()) / 100.0) / 10000.0));
  return e < Zero ? Zero : e;
}

Currency TCalculoRTBase::ValorDiferido(Currency Base, Currency Aliq, Currency PDif)
{
  const double x = double(Produto(Base, Aliq).Raw());
  // Dividing by 100 turns base times rate into the tax, and raw 1000000 is a deferral of 100%. So
  // 1000.00 at 3.52 gives 35.20, all of it deferred.
  return Arredondar(DeContagem(x / 100.0 * double(PDif.Raw()) / 1000000.0), 2);
}

Currency TCalculoRTBase::ValorTributo(Currency Base, Currency Aliq, Currency VDif)
{
  const double x = double(Produto(Base, Aliq).Raw());
  // The deferred value comes off before rounding, so fractions of a cent are still there when the
  // difference is taken.
  const Currency v = DeContagem(x / 100.0 - double(VDif.Raw()));
  return v < Zero ? Zero : Arredondar(v, 2);
}

TResImpostoRT TCalculoRTBase::MontaImpostoRT(Currency V, Currency A, Currency P, bool RedAliq, bool Diferido)
{
  TResImpostoRT r;
  r.VBC = V;
  r.PAliq = A;
  Currency E;
  if (RedAliq) {
    E = AliquotaEfetiva(A, P);
    r.PRedAliq = P;
    r.PAliqEfet = E;
  }
  Currency VDif;
  if (Diferido) {
    // Deferral covers the whole tax here; the rules say whether it applies, not how much.
    r.PDif = Currency(100);
    VDif = ValorDiferido(V, E > Zero ? E : A, Currency(100));
    r.VDif = VDif;
  }
  r.VTrib = ValorTributo(V, RedAliq ? E : A, VDif);
  return r;
}

bool TCalculoRTBase::SemAliquota(const QString& TipoAliquota)
{
  const QString t = Apara(TipoAliquota);
  // An empty type counts as having a rate.
  if (t.isEmpty()) return false;
  // A code starting with 3 is enough, whatever follows; other values are compared as text.
  if (t[0] == u'3') return true;
  // Case folded for ASCII letters only.
  auto dobra = [](const QString& s) {
    QString o = s;
    for (QChar& c : o)
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return o;
  };
  const QString d = dobra(t);
  return d == u"sem aliquota" || d == QStringLiteral("sem al\u00edquota");
}

void TCalculoRTBase::CalculaMonofasia(const TItemFiscal& I, const TRegraClassTrib& CT, TResultadoFiscal& R)
{
  const TItemReforma& F = I.Reforma;
  TResIBSCBSMono m;
  m.Aplicavel = true;
  const Currency VI = Arredondar(Produto(F.QBCMono, F.AdRemIBS), 2);
  const Currency VC = Arredondar(Produto(F.QBCMono, F.AdRemCBS), 2);
  auto grupo = [&](TResIBSCBSMonoGrupo& g) {
    g.QBCMono = F.QBCMono;
    g.AdRemIBS = F.AdRemIBS;
    g.AdRemCBS = F.AdRemCBS;
  };
  if (CT.MonofasiaPadrao) {
    grupo(m.Padrao);
    m.Padrao.VIBSMono = VI;
    m.Padrao.VCBSMono = VC;
  }
  // One percentage above zero fills the fields of both taxes. With a tax of 50.00, a 20% deferral
  // gives 10.00.
  if (F.PDifIBSMono > Zero || F.PDifCBSMono > Zero) {
    m.Dif.PDifIBS = F.PDifIBSMono;
    m.Dif.VIBSMonoDif = Arredondar(DeContagem(double(Produto(VI, F.PDifIBSMono).Raw()) / 100.0), 2);
    m.Dif.PDifCBS = F.PDifCBSMono;
    m.Dif.VCBSMonoDif = Arredondar(DeContagem(double(Produto(VC, F.PDifCBSMono).Raw()) / 100.0), 2);
  }
  if (CT.MonofasiaRetidaAnt) grupo(m.Ret);
  if (CT.MonofasiaSujeitaRetencao) grupo(m.Reten);
  m.VTotIBSMonoItem = Arredondar(VI + m.Reten.VIBSMono - m.Dif.VIBSMonoDif, 2);
  m.VTotCBSMonoItem = Arredondar(VC + m.Reten.VCBSMono - m.Dif.VCBSMonoDif, 2);
  // The group is built apart and replaces the stored one whole, so no field from an earlier
  // calculation survives.
  R.IBSCBSMono = m;
}

IProvedorRegrasRT& TCalculoRTBase::Provedor(const IContextoCalculo& Ctx)
{
  IProvedorRegrasRT* p = Ctx.ProvedorRT();
  if (!p) throw bv::Exception(QStringLiteral("Motor fiscal sem provedor de regras da reforma tributária"));
  return *p;
}

bool TCalculoRTBase::RegrasIBSCBS(const IContextoCalculo& Ctx, TRegraClassTrib& CT, TRegraCST& CST,
                                  TAliquotasRT& A)
{
  const TItemFiscal& I = Ctx.Item();
  // Leaving before the provider is requested lets an engine without one still handle items that
  // have no classification.
  if (I.Reforma.CClassTrib.isEmpty()) return false;
  IProvedorRegrasRT& p = Provedor(Ctx);
  CT = p.ObterClassTrib(I.Reforma.CClassTrib);
  // The CST comes from the classification rule, not from the item, so this lookup must follow the
  // other.
  CST = p.ObterCST(CT.Cst);
  // On this exit CT and CST are already filled but A is not, so callers must not use the rates
  // after false.
  if (!CST.IndIBSCBS && !CST.IndIBSCBSMono) return false;
  A = p.ObterAliquotasVigentes(Ctx.Operacao().DataEmissao, Ctx.Destinatario().UF,
                                Ctx.Destinatario().CodMunicipio);
  return true;
}

} // namespace motorfiscal
