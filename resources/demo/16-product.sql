-- Every demo product in a group, as the back office registers products: the product record is read with its
-- group (the item check and the price choice find only products of a group).

--@ garante grupo
select codgrupo from grupo where nomegrupo = 'Mercearia Demo' order by codgrupo;
insert into grupo (nomegrupo) values ('Mercearia Demo') returning codgrupo;

--@ altera
update produto set codgrupo = :grupo where codgrupo is null;
