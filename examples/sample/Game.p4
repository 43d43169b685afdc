Planet Name	Owner	Starbase Type	Report Age	Population	Value	Production Queue	Mines	Factories	Def %	S Iron	S Bora	S Germ	Iron MR	Bora MR	Germ MR	Iron MC	Bora MC	Germ MC	Resources	Grav	Temp	Rad	GravOrig	TempOrig	RadOrig	Terra	Cap	Scan	Pen	Driver	Warp	Route	GateRange	GateMass	PctDmg
Soliseth			8		-28%											107	100	97		1.01g	96°C	53mR	1.01g	96°C	53mR	72%
Deneis			5		-34%											90	112	28		0.56g	80°C	46mR	0.56g	80°C	46mR	72%
Nova, Minor	Humanoids		2	18400	-36%											100	47	92		0.77g	120°C	82mR	0.77g	120°C	82mR	50%	0%	0	0	0	0	0	0	0	0
Faluara	Humanoids	Lighthouse	8	0	-16%											35	28	54		0.82g	80°C	72mR	0.82g	80°C	72mR	85%	0%	0	0	0	0	0	800	120	0
Goryion	Nucleotids		0	123000	82%	*"   1Mines	60	120	0.0%	424	1717	2399	5	56	9	9	94	15	243	0.91g	-92°C	75mR	0.91g	-104°C	73mR	100%	15%	65	0	0	1	0	0	0	0
Kesenum	Nucleotids	Death Star	0	368300	99%	*"   2Terraform	360	216	57.5%	822	3506	497	313	403	216	87	112	60	540	0.96g	-48°C	76mR	0.96g	-48°C	76mR	100%	37%	95	0	0	1	0	0	0	0
Ishus			0		-45%											110	75	93		3.19g	92°C	38mR	3.19g	92°C	38mR	42%
Kesenax	Rabbitoids		0	81600	-45%											33	11	81		0.34g	-16°C	25mR	0.33g	-20°C	24mR	-24%	0%	0	0	0	0	0	0	0	0
Ærø	Rabbitoids		3	56700	-45%											41	53	70		0.78g	128°C	13mR	0.78g	128°C	13mR	-45%	0%	0	0	0	0	0	0	0	0
Praanis	Insectoids	Starter Colony	7	45500	-6%											67	7	95		0.15g	-140°C	81mR	0.15g	-140°C	81mR	95%	0%	0	0	0	0	0	250	120	0
Atheth	Rabbitoids	Fort Knox	2	347100	-40%											106	46	51		0.73g	40°C	35mR	0.73g	40°C	35mR	-4%	0%	0	0	0	0	0	500	-1	0
Goraion	Rabbitoids	Lighthouse	0	0	-4%											40	47	116		4.62g	56°C	88mR	4.62g	56°C	88mR	96%	0%	0	0	0	0	0	100	120	0
Solisum	Insectoids		4	83600	-28%											26	59	88		1.80g	104°C	75mR	1.80g	104°C	70mR	66%	0%	0	0	0	0	0	0	0	0
Meryine	Rabbitoids	Starter Colony	7	83900	-45%											20	81	79		0.70g	92°C	35mR	0.66g	100°C	37mR	-4%	0%	0	0	0	0	0	-1	300	0
Myrara VII			2		-12%											12	65	100		1.28g	72°C	93mR	1.28g	72°C	93mR	89%
