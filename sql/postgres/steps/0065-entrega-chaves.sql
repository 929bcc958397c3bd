-- A delivery belongs to a customer that exists, has its number, and its discount coupon is one that exists.
-- Deliveries written before these rules are kept as they are: the rules hold for every row written or
-- changed from now on, and are checked on the old rows (and the columns made not null) once none breaks them.
create table if not exists cupomdesconto (codcupomdesconto serial primary key);

do $$
begin
  if not exists (select 1 from pg_constraint where conrelid = 'entrega'::regclass and conname = 'fkcodclienteentrega') then
    alter table entrega add constraint fkcodclienteentrega
      foreign key (codcliente) references cliente (codcliente) not valid;
  end if;
  if not exists (select 1 from pg_constraint
                  where conrelid = 'entrega'::regclass and conname = 'fkcodcupomdescontoentrega') then
    alter table entrega add constraint fkcodcupomdescontoentrega
      foreign key (codcupomdesconto) references cupomdesconto (codcupomdesconto) not valid;
  end if;
  if not exists (select 1 from pg_constraint where conrelid = 'entrega'::regclass and conname = 'ckcodclienteentrega') then
    alter table entrega add constraint ckcodclienteentrega check (codcliente is not null) not valid;
  end if;
  if not exists (select 1 from pg_constraint where conrelid = 'entrega'::regclass and conname = 'cksequenciaentrega') then
    alter table entrega add constraint cksequenciaentrega check (sequencia is not null) not valid;
  end if;

  if not exists (select 1 from entrega e
                  where e.codcliente is not null
                    and not exists (select 1 from cliente c where c.codcliente = e.codcliente)) then
    alter table entrega validate constraint fkcodclienteentrega;
  end if;
  if not exists (select 1 from entrega e
                  where e.codcupomdesconto is not null
                    and not exists (select 1 from cupomdesconto d where d.codcupomdesconto = e.codcupomdesconto)) then
    alter table entrega validate constraint fkcodcupomdescontoentrega;
  end if;
  if not exists (select 1 from entrega where codcliente is null) then
    alter table entrega validate constraint ckcodclienteentrega;
    alter table entrega alter column codcliente set not null;
    alter table entrega drop constraint ckcodclienteentrega;
  end if;
  if not exists (select 1 from entrega where sequencia is null) then
    alter table entrega validate constraint cksequenciaentrega;
    alter table entrega alter column sequencia set not null;
    alter table entrega drop constraint cksequenciaentrega;
  end if;
end $$;
